// SPDX-License-Identifier: GPL-3.0-or-later
// Wiping secrets from memory in a way the optimiser cannot drop.
#pragma once

#include <cstddef>
#include <string>

namespace selvanor {

void SecureWipe(void* data, std::size_t size);

// Sees every buffer SecureWipe is given, just before and just after the wipe. The program never
// installs one; tests do, to check which secrets are wiped, on which paths, and that they end
// up zero. Not for use from several threads at once.
class TWipeObserver
{
public:
    virtual void BeforeWipe(const void* data, std::size_t size) = 0;
    virtual void AfterWipe(const void* data, std::size_t size) = 0;

protected:
    ~TWipeObserver() = default;
};

// Installs observer (null for none) and returns the one it replaces.
TWipeObserver* SetWipeObserver(TWipeObserver* observer);

template <typename T> void SecureWipeObject(T& object)
{
    SecureWipe(&object, sizeof(object));
}

// Wipes an object when the scope ends, on every path, errors included.
template <typename T> class TWipeOnExit
{
public:
    explicit TWipeOnExit(T& object) : m_object(object) {}
    ~TWipeOnExit() { SecureWipeObject(m_object); }
    TWipeOnExit(const TWipeOnExit&) = delete;
    TWipeOnExit& operator=(const TWipeOnExit&) = delete;

private:
    T& m_object;
};

// A fixed-size secret (a key, its schedule, round keys) that wipes itself when it ends, on every
// path, errors included. It cannot be copied, so no unwiped copy of it is made by accident.
template <typename T> class TSecret
{
public:
    TSecret() = default;
    ~TSecret() { SecureWipeObject(m_value); }
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;

    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }

private:
    T m_value;
};

// Wipes the whole buffer of a string (its capacity, not only its size) when the scope ends.
class TWipeStringOnExit
{
public:
    explicit TWipeStringOnExit(std::string& text) : m_text(text) {}
    ~TWipeStringOnExit() { SecureWipe(m_text.data(), m_text.capacity()); }
    TWipeStringOnExit(const TWipeStringOnExit&) = delete;
    TWipeStringOnExit& operator=(const TWipeStringOnExit&) = delete;

private:
    std::string& m_text;
};

} // namespace selvanor
