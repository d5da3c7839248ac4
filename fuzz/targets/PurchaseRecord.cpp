// The purchase report waiting for the server ("SaveData_Pruchase") from the preference store.
#include "core/profile/SaveDataUtility.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Save_Purchase> loaded = SaveDataUtility::DecodePurchase({data, size});
    if (!loaded) return 0;
    const ByteCodec::Bytes written = SaveDataUtility::EncodePurchase(*loaded);
    fuzz::Require(SaveDataUtility::DecodePurchase(written) == loaded, "a written report reads the same");
    return 0;
}
