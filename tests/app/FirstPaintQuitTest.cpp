// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstPaintQuit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace selvanor::test {
namespace {

// Sets an environment variable for one test, and puts the old value back at its end.
class TScopedVariable
{
public:
    TScopedVariable(const char* name, std::optional<QByteArray> value)
        : m_name(name),
          m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        Set(value);
    }
    ~TScopedVariable() { Set(m_old); }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    void Set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char* m_name;
    std::optional<QByteArray> m_old;
};

TEST(FirstPaintQuit, DelayFromTheEnvironment)
{
    const std::vector<std::pair<std::optional<QByteArray>, std::optional<int>>> cases = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"0", 0},
        {"2500", 2500},
        {"1", 1},
        {"yes", 0},
        {"-5", 0}};
    for (const auto& [value, delay] : cases) {
        SCOPED_TRACE(value ? value->toStdString() : "unset");
        const TScopedVariable variable("SELVANOR_QUIT_AFTER_FIRST_PAINT", value);
        EXPECT_EQ(QuitAfterFirstPaintDelay(), delay);
    }
}

// Counts a widget's paint events and notes when the first one came.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(QObject* watched) : QObject(watched) { watched->installEventFilter(this); }

    int paints = 0;
    QElapsedTimer sinceFirst;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            sinceFirst.start();
        return false;
    }
};

// Runs the application's event loop until something ends it, or for at most limitMs; says
// whether the limit ended it.
bool RunEventLoopReachingLimit(int limitMs)
{
    bool limitReached = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        limitReached = true;
        QCoreApplication::exit(0);
    });
    limit.start(limitMs);
    EXPECT_EQ(QApplication::exec(), 0);
    return limitReached;
}

TEST(FirstPaintQuit, EndsTheEventLoopTheGivenTimeAfterTheFirstPaint)
{
    QWidget window;
    window.resize(200, 100);
    new TFirstPaintQuit(&window, 300);
    // Installed last, so it sees each paint first: its clock starts before the delay's.
    const TPaintWatch watch(&window);
    window.show();
    EXPECT_FALSE(RunEventLoopReachingLimit(20000));
    EXPECT_GE(watch.paints, 1);
    ASSERT_TRUE(watch.sinceFirst.isValid());
    EXPECT_GE(watch.sinceFirst.elapsed(), 300);

    // Later paints end nothing: the next event loop runs until its own limit.
    window.show();
    window.repaint();
    EXPECT_TRUE(RunEventLoopReachingLimit(700));
    EXPECT_GE(watch.paints, 2);
}

TEST(FirstPaintQuit, NothingEndsBeforeThePaint)
{
    QWidget window;
    new TFirstPaintQuit(&window);
    // Never shown, never painted.
    EXPECT_TRUE(RunEventLoopReachingLimit(300));
}

} // namespace
} // namespace selvanor::test
