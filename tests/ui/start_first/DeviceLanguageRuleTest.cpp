// The device language rule: the locale's country key when the texts hold it, else the language
// code's key, else "US"; never a key the texts lack, and never a country code that only spells
// another language's key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/DeviceLocale.h"
#include "platform/text/Localization.h"
#include "ui/start/DeviceLanguageRule.h"

namespace {

struct Row {
    device::DeviceLocale locale;
    const char* key;
};

text::Localization TextsIn(const std::vector<std::string>& languages) {
    std::string header = "KEY";
    std::string row = "ok";
    for (const std::string& language : languages) {
        header += "\t" + language;
        row += "\tOK";
    }
    text::Localization texts;
    EXPECT_TRUE(texts.LoadText(header + "\n" + row + "\n"));
    return texts;
}

TEST(DeviceLanguageRule, CountryFirstThenLanguageCodeThenUS) {
    // Every key the table can give, so that each language code's row shows.
    const text::Localization texts = TextsIn({"US", "KR", "JP", "AR", "CN", "ES", "FR", "DE", "ID", "VI", "IN", "TH",
                                              "IT", "TR", "RU", "MY", "PT", "HI"});
    const Row rows[] = {
        {{"ko", "KR"}, "KR"}, {{"en", "KR"}, "KR"},  // the country decides whatever the language
        {{"ko", "kr"}, "KR"},                        // a lower-case country is read in upper case
        {{"en", "JP"}, "JP"}, {{"ja", "US"}, "US"}, {{"ja", "BR"}, "JP"},
        {{"id", "XX"}, "ID"}, {{"vi", "XX"}, "VI"}, {{"in", "XX"}, "IN"}, {{"th", "XX"}, "TH"},
        {{"zh", "TW"}, "CN"}, {{"es", "MX"}, "ES"}, {{"it", "CH"}, "IT"}, {{"tr", "CY"}, "TR"},
        {{"ru", "BY"}, "RU"}, {{"ms", "SG"}, "MY"}, {{"fr", "CA"}, "FR"}, {{"de", "AT"}, "DE"},
        {{"ar", "SA"}, "AR"}, {{"pt", "BR"}, "PT"}, {{"hi", "NP"}, "HI"}, {{"JA", "XX"}, "JP"},
        {{"en", "GB"}, "US"}, {{"sv", "SE"}, "US"}, {{"en", ""}, "US"}, {{"", ""}, "US"},
        // Country codes that spell another language's key go by the language code.
        {{"es", "AR"}, "ES"}, {{"en", "IN"}, "US"}, {{"hi", "IN"}, "HI"}, {{"en", "VI"}, "US"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DeviceLanguageKey(row.locale, texts), row.key) << row.locale.language << "_" << row.locale.country;
    }
}

TEST(DeviceLanguageRule, AKeyTheTextsLackGivesUS) {
    const text::Localization texts = TextsIn({"US", "KR", "JP", "AR", "CN", "ES", "FR", "DE"});
    const Row rows[] = {
        {{"th", "TH"}, "US"}, {{"pt", "PT"}, "US"}, {{"ko", "KR"}, "KR"}, {{"de", "DE"}, "DE"}, {{"zh", "CN"}, "CN"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DeviceLanguageKey(row.locale, texts), row.key) << row.locale.language << "_" << row.locale.country;
    }
    EXPECT_EQ(DeviceLanguageKey({"ko", "KR"}, text::Localization()), "US") << "no texts at all";
}

}  // namespace
