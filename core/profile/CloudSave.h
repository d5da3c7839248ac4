#pragma once
// Where the profile's cloud snapshot goes: the games service writes it into the saved game when the
// player is signed in. The app installs its games service; tests install RecordingCloudSave.

#include <string>
#include <string_view>
#include <vector>

class CloudSave {
public:
    virtual ~CloudSave() = default;
    virtual void SaveToCloud(std::string_view text) = 0;

    // The installed one, or nullptr (then snapshots stay local). Not owned.
    static CloudSave* Installed() { return Slot(); }
    static void Install(CloudSave* cloudSave) { Slot() = cloudSave; }

private:
    static CloudSave*& Slot() {
        static CloudSave* installed = nullptr;
        return installed;
    }
};

// Keeps every text it was given, for tests.
class RecordingCloudSave : public CloudSave {
public:
    void SaveToCloud(std::string_view text) override { texts.emplace_back(text); }
    int SaveCount() const { return static_cast<int>(texts.size()); }
    const std::vector<std::string>& Texts() const { return texts; }

private:
    std::vector<std::string> texts;
};
