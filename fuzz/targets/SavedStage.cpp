// The kept unfinished stage "SaveData_Stage" from the preference store.
#include "core/stages/SaveData_Stage.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SaveData_Stage::DecodeResult loaded = SaveData_Stage::Decode({data, size});
    if (!loaded.record) return 0;
    // Whatever the reader accepts, the writer can store again (the next turn saves it).
    const std::optional<ByteCodec::Bytes> written = SaveData_Stage::Encode(*loaded.record);
    fuzz::Require(written.has_value(), "the writer stores every stage the reader accepts");
    fuzz::Require(SaveData_Stage::Decode(*written).record.has_value(), "a written stage reads");
    return 0;
}
