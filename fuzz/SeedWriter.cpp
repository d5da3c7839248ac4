// Writes seed inputs for the record fuzz targets with the game's own writers:
//   qelvo-fuzz-seeds CORPUS_ROOT   makes CORPUS_ROOT/<Target>/<seed> files
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/profile/SaveDataUtility.h"
#include "core/profile/SaveData_Cloud.h"
#include "core/stages/SaveData_Stage.h"

namespace {

// Creating the folder does nothing when it already exists, so several seeds can share one. Binary
// mode keeps newline bytes from being translated on Windows, and a file of the same name is
// replaced. The temporary stream closes at the end of its statement.
void Write(const std::filesystem::path& folder, std::string_view name, std::string_view bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Views the encoded bytes as characters without copying them; the vector outlives the call.
void Write(const std::filesystem::path& folder, std::string_view name, const ByteCodec::Bytes& bytes) {
    Write(folder, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SaveData PlayedRecord() {
    SaveData record;
    record.level = 7;
    record.starcounts = 12;
    record.allstarcounts = 14;
    record.qelvoCounts = 12345;
    record.mapstars = {{1, 3}, {2, 2}, {7, 1}};
    return record;
}

Save_Stage KeptStage() {
    Save_Stage stage;
    stage.stagenum = 3;
    stage.stage_score = 420;
    stage.fireballcount = 5;
    stage.BirckBoard_Y = -1.25f;
    stage.objectlist = {{Save_Stage_Object::kBrick, 1, 0.5f, 1.0f, 12, 0, 2, false, false},
                        {Save_Stage_Object::kItem, 2, -0.5f, 2.0f, 0, 0, 3, false, false},
                        {Save_Stage_Object::kBrick, 21, 1.5f, 0.0f, 1, 0, 1, true, true}};
    // Two of the three objects are bricks; the item between them is not counted.
    stage.remainblockcount = 2;
    return stage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qelvo-fuzz-seeds CORPUS_ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The folder under the root carries the fuzz target's name, so each target can be given its
    // own seeds.
    Write(root / "PlayerRecord", "new", SaveDataUtility::Encode(SaveData{}));
    Write(root / "PlayerRecord", "played", SaveDataUtility::Encode(PlayedRecord()));

    Save_Purchase purchase{1, "com.example.game", "carat_100", "token-1", "{\"receipt\":1}", "desc"};
    Write(root / "PurchaseRecord", "android", SaveDataUtility::EncodePurchase(purchase));

    Write(root / "CloudSnapshot", "new", SaveData_Cloud{}.ToJson());
    SaveData_Cloud played;
    played.level = 7;
    played.rankingnickname = "Player";
    played.mapstars = std::vector<StageStar>{{1, 3}, {2, 2}};
    Write(root / "CloudSnapshot", "played", played.ToJson());

    // Encode may give no result, and then no seed file is written for that stage.
    if (const auto stage = SaveData_Stage::Encode(KeptStage()))
        Write(root / "SavedStage", "three-pieces", *stage);
    if (const auto stage = SaveData_Stage::Encode(Save_Stage{}))
        Write(root / "SavedStage", "empty-board", *stage);
    // This one-byte seed is written by hand and does not pass through Encode.
    Write(root / "SavedStage", "cleared", ByteCodec::Bytes{0});
    Save_Stage full = KeptStage();
    // Brings the list to exactly kMaxObjects, the largest count the seeds try, by filling the new
    // places with copies of the first brick.
    full.objectlist.resize(SaveData_Stage::kMaxObjects, full.objectlist.front());
    if (const auto stage = SaveData_Stage::Encode(full)) Write(root / "SavedStage", "full-board", *stage);
    return 0;
}
