#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quilbo::testing {

// What a settings path can hold that no store can read: each must be told of once, read as
// the first-run settings and left as it was.
struct UnreadableStore {
    const char* name;
    bool needsUnprivilegedUser; // the superuser reads through file permissions
    bool (*make)(const std::filesystem::path& file);
};

inline void PrintTo(const UnreadableStore& store, std::ostream* out) {
    *out << store.name;
}

inline bool writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

// Settings the window would read, saved by an editor as UTF-16 with its byte order mark.
inline std::string utf16Settings() {
    std::string bytes = "\xff\xfe";
    for (char c : std::string_view("[Option]\r\nOpt001=150\r\nOpt101=250\r\n"))
        bytes += {c, '\0'};
    return bytes;
}

inline std::string binaryBytes() {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i * 37);
    return bytes;
}

inline const UnreadableStore unreadableStores[] = {
#ifndef _WIN32 // FIFOs and permission bits as POSIX has them
    {"Fifo", false,
     [](const std::filesystem::path& file) { return mkfifo(file.c_str(), 0600) == 0; }},
#endif
    {"Folder", false,
     [](const std::filesystem::path& file) { return std::filesystem::create_directory(file); }},
    {"Utf16", false,
     [](const std::filesystem::path& file) { return writeBytes(file, utf16Settings()); }},
    {"Binary", false,
     [](const std::filesystem::path& file) { return writeBytes(file, binaryBytes()); }},
#ifndef _WIN32
    {"NoPermission", true,
     [](const std::filesystem::path& file) {
         return writeBytes(file, "[Option]\nOpt001=150\n") && chmod(file.c_str(), 0) == 0;
     }},
#endif
};

inline bool runsAsSuperuser() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

// Every entry of a folder with its kind, size and time of change, so that any write shows.
inline std::vector<std::string> snapshotOf(const std::filesystem::path& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto type = entry.symlink_status(error).type();
        std::string line =
            entry.path().filename().string() + ' ' + std::to_string(static_cast<int>(type));
        if (type == std::filesystem::file_type::regular)
            line += ' ' + std::to_string(entry.file_size(error)) + ' ' +
                    std::to_string(entry.last_write_time(error).time_since_epoch().count());
        entries.push_back(std::move(line));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace quilbo::testing
