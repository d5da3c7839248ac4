#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/log/Log.h"

namespace audio {
namespace {
AudioBackend*& Installed() {
    static AudioBackend* backend = nullptr;
    return backend;
}
}  // namespace

std::unique_ptr<AudioBackend> OpenDesktopAudio(std::vector<std::filesystem::path> assetRoots, bool useDevice) {
    if (!useDevice) {
        logging::Info("Audio: headless, sounds are silent");
        return std::make_unique<NullAudioBackend>(std::move(assetRoots));
    }
    std::string failure;
    if (auto mixer = SdlMixerBackend::Open(assetRoots, failure)) {
        return mixer;
    }
    logging::Warning("Audio: no sound device ({0}), sounds are silent", failure);
    return std::make_unique<NullAudioBackend>(std::move(assetRoots));
}

AudioBackend& Current() {
    static NullAudioBackend builtIn;
    AudioBackend* backend = Installed();
    return backend ? *backend : builtIn;
}

void SetCurrent(AudioBackend* backend) { Installed() = backend; }

}  // namespace audio
