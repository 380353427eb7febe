// Writing the result: to standard output, or to a file that is replaced only once the result is
// complete. The data goes to a temporary file beside it that is renamed over the old one at the
// end, so a failure leaves an existing file untouched and no partial file behind.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace selvanor::cli {

class TOutputFile
{
public:
    // Standard output when there is no path; otherwise creates the temporary file. Raises EError.
    explicit TOutputFile(const std::optional<std::string>& path);
    // Removes the temporary file unless Commit has put it in place.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Appends bytes; raises EError ("Stream write error") when they cannot all be written.
    void Write(const void* data, std::size_t bytes);

    // Flushes standard output, or puts the complete file in place of the old one.
    void Commit();

private:
    std::optional<std::string> m_path;
    std::string m_tempName;
#ifdef _WIN32
    std::FILE* m_file = nullptr;
#else
    int m_fd = -1;
#endif
    bool m_committed = false;
};

} // namespace selvanor::cli
