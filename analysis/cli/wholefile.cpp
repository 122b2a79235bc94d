#include "analysis/cli/wholefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace quilbo {

namespace fs = std::filesystem;

namespace {

std::string lastError() {
    return errno != 0 ? std::strerror(errno) : "the write failed";
}

// Written, flushed and closed without a fault; a full disk shows only at the flush.
std::optional<std::string> written(std::ofstream& file,
                                   const std::function<void(std::ostream&)>& write) {
    errno = 0;
    if (!file)
        return lastError();
    write(file);
    file.flush();
    if (!file)
        return lastError();
    file.close();
    if (!file)
        return lastError();
    return std::nullopt;
}

// A name beside `target` that nothing holds yet, hidden where a dot hides.
fs::path temporaryBeside(const fs::path& target) {
    std::random_device random;
    fs::path candidate;
    do {
        candidate = target;
        candidate.replace_filename("." + target.filename().string() + "." +
                                   std::to_string(random() % 1000000) + ".part");
    } while (fs::exists(candidate));
    return candidate;
}

} // namespace

std::optional<std::string> writeWholeFile(const std::string& path,
                                          const std::function<void(std::ostream&)>& write) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error); // a missing file is no error here
    error.clear();
    if (fs::is_directory(status))
        return "is a folder";
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        std::ofstream file(path, std::ios::binary);
        return written(file, write);
    }
    // A link stays a link: the file it names is the one replaced.
    const fs::path target = fs::exists(status) ? fs::canonical(path, error) : fs::path(path);
    if (error)
        return error.message();
    const fs::path temporary = temporaryBeside(target);
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    std::optional<std::string> failure = written(file, write);
    if (!failure && fs::exists(status)) {
        fs::permissions(temporary, status.permissions(), error);
        error.clear(); // a file system without modes keeps its own
    }
    if (!failure) {
        fs::rename(temporary, target, error);
        if (error)
            failure = error.message();
    }
    if (failure) {
        file.close(); // Windows removes no file that is still open
        fs::remove(temporary, error);
    }
    return failure;
}

} // namespace quilbo
