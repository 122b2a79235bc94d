#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

// What the programs that make the pictures in docs/ share.
namespace quilbo::testing {

// The seed of every picture's play, so that a picture comes out the same on each run.
inline constexpr std::uint64_t pictureSeed = 20240607;

// True when the program was given one file for each of `names`; otherwise says how to call it.
inline bool givenPictureFiles(int argc, char* argv[], std::initializer_list<const char*> names) {
    if (argc == static_cast<int>(names.size()) + 1)
        return true;
    std::fprintf(stderr, "usage: %s", argv[0]);
    for (const char* name : names)
        std::fprintf(stderr, " %s", name);
    std::fprintf(stderr, "\n");
    return false;
}

inline bool savePicture(const QPixmap& picture, const char* path) {
    if (picture.save(QString::fromLocal8Bit(path)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

} // namespace quilbo::testing
