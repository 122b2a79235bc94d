// Writes the two hit sounds as 16-bit PCM mono wave files: wavegen <kakuhen|normal> <file>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr int sampleRate = 22050;

struct Note {
    double hertz;
    double start;  // seconds
    double length; // seconds until it has faded out
};

struct Chime {
    std::string_view name;
    double seconds;
    // Weights of the fundamental and its overtones; more overtones sound brighter.
    std::vector<double> partials;
    std::vector<Note> notes;
};

const std::vector<Chime>& chimes() {
    // C6 E6 G6 C7 rising quickly for a kakuhen hit; a soft falling fourth for a normal one.
    static const std::vector<Chime> table{
        {"kakuhen",
         0.62,
         {1.0, 0.45, 0.25, 0.12},
         {{1046.5, 0.00, 0.30}, {1318.5, 0.07, 0.30}, {1568.0, 0.14, 0.32}, {2093.0, 0.21, 0.40}}},
        {"normal", 0.40, {1.0, 0.15}, {{784.0, 0.00, 0.22}, {587.3, 0.11, 0.29}}},
    };
    return table;
}

double noteSample(const Note& note, const std::vector<double>& partials, double time) {
    const double local = time - note.start;
    if (local < 0 || local >= note.length)
        return 0;
    // A 4 ms attack and a fade to silence at the end keep the edges free of clicks.
    const double attack = std::min(1.0, local / 0.004);
    const double fadeOut = 1.0 - local / note.length;
    const double envelope = attack * std::exp(-6.0 * local / note.length) * fadeOut;
    double value = 0;
    for (std::size_t i = 0; i < partials.size(); ++i)
        value += partials[i] *
                 std::sin(2 * std::numbers::pi * note.hertz * static_cast<double>(i + 1) * local);
    return envelope * value;
}

std::vector<std::int16_t> render(const Chime& chime) {
    const auto count = static_cast<std::size_t>(chime.seconds * sampleRate);
    std::vector<double> mix(count);
    for (std::size_t i = 0; i < count; ++i)
        for (const Note& note : chime.notes)
            mix[i] += noteSample(note, chime.partials, static_cast<double>(i) / sampleRate);
    double peak = 0;
    for (const double value : mix)
        peak = std::max(peak, std::abs(value));
    const double scale = peak > 0 ? 0.7 * 32767 / peak : 0;
    std::vector<std::int16_t> samples(count);
    std::transform(mix.begin(), mix.end(), samples.begin(), [scale](double value) {
        return static_cast<std::int16_t>(std::lround(value * scale));
    });
    return samples;
}

void putLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::vector<char> waveFile(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLittleEndian(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittleEndian(out, 16, 4);             // size of the format chunk
    putLittleEndian(out, 1, 2);              // PCM
    putLittleEndian(out, 1, 2);              // mono
    putLittleEndian(out, sampleRate, 4);     // frames per second
    putLittleEndian(out, sampleRate * 2, 4); // bytes per second
    putLittleEndian(out, 2, 2);              // bytes per frame
    putLittleEndian(out, 16, 2);             // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples)
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wavegen <kakuhen|normal> <file>\n");
        return 2;
    }
    const auto found = std::find_if(chimes().begin(), chimes().end(),
                                    [&](const Chime& chime) { return chime.name == argv[1]; });
    if (found == chimes().end()) {
        std::fprintf(stderr, "wavegen: no sound named %s\n", argv[1]);
        return 2;
    }
    const std::vector<char> bytes = waveFile(render(*found));
    std::ofstream file(argv[2], std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "wavegen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
