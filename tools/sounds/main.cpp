// Writes every effect clip as a 16-bit mono WAV file into the given folder ("<folder>/<name>.wav").

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/WavFile.h"
#include "tools/sounds/ClipRecipes.h"
#include "tools/sounds/SoundSynthesizer.h"

namespace {

// Writes to a file beside the target and renames it into place, so a failed write leaves an
// earlier clip as it was. "popup.wav" goes through "popup.wav.partial"; the same folder keeps the
// rename within one file system. After a failure the partial file may stay behind.
bool WriteAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    auto partial = file;
    partial += ".partial";
    {
        // The inner block destroys the stream, which flushes and closes it, before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code decides here, since create_directories also returns false for a folder that
    // already exists.
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const auto& recipe : sounds::ClipRecipes()) {
        const auto samples = recipe.make();
        const auto file = folder / (std::string(recipe.name) + ".wav");
        // The first failure ends the run; clips written before it stay in the folder.
        if (!WriteAtomically(file, audio::EncodeWavMono16(samples, sounds::SoundSynthesizer::sampleRate))) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
