// The enciphered mission table "DataBase/Achievement_Rovivo": the cipher text, and the CSV inside.
#include "core/tables/Cryptography.h"
#include "core/tables/DBMgr.h"
#include "fuzz/FuzzInput.h"

// QELVO_TABLE_TEXT_KEY: the key the build enciphers the packed table with, so that its seed deciphers.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    static const Cryptography cryptography(QELVO_TABLE_TEXT_KEY);
    if (const std::optional<std::string> plain = cryptography.DecryptAES256(text)) {
        DBMgr deciphered;
        deciphered.ReadAchievementText(*plain);
    }
    // The cipher keeps most inputs away from the CSV reader: it also reads the input as it stands.
    DBMgr manager;
    manager.ReadAchievementText(text);
    for (const auto& [index, row] : manager.GetAll<DBAchievement>()) manager.FindAchievement(index + 1);
    return 0;
}
