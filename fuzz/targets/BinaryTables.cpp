// The packed binary tables "Table/String" and "Table/DummyPlayer", and their field reader.
#include "core/tables/BinaryTableReader.h"
#include "core/tables/DummyPlayerTable.h"
#include "core/tables/StringTable.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    StringTable strings;
    strings.LoadBytes(bytes, StringTable::fileName);
    for (const auto& [index, row] : strings.GetAllItems()) row.Text(Language::Count);
    DummyPlayerTable players;
    players.LoadBytes(bytes, DummyPlayerTable::fileName);

    // The reader alone, taking fields in turn as the input's first byte says.
    if (bytes.empty()) return 0;
    BinaryTableReader reader(bytes.substr(1));
    const unsigned pattern = static_cast<unsigned char>(bytes[0]);
    for (int field = 0; !reader.Failed() && field < 64; ++field) {
        if (pattern >> (field % 8) & 1u) {
            reader.ReadString();
        } else {
            reader.ReadInt32();
        }
    }
    return 0;
}
