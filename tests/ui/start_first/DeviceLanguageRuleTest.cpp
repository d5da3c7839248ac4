// The device language rule: the locale's country key when the texts hold it, else the language
// code's key, else "US"; never a key the texts lack, and never a country code that only spells
// another language's key.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/device/DeviceLocale.h"
#include "platform/text/Localization.h"
#include "ui/settings/LanguageChoice.h"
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

TEST(DeviceLanguageRule, TheGamesTextsReachEveryOfferedLanguageFromItsLocale) {
    text::Localization texts;
    ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    const Row rows[] = {
        // By the country key.
        {{"en", "US"}, "US"}, {{"en", "KR"}, "KR"}, {{"en", "JP"}, "JP"}, {{"en", "CN"}, "CN"}, {{"en", "ID"}, "ID"},
        {{"en", "TH"}, "TH"}, {{"en", "ES"}, "ES"}, {{"en", "IT"}, "IT"}, {{"en", "TR"}, "TR"}, {{"en", "RU"}, "RU"},
        {{"en", "MY"}, "MY"}, {{"en", "FR"}, "FR"}, {{"en", "DE"}, "DE"}, {{"en", "PT"}, "PT"},
        // By the language code, where the country is no key or spells another language's.
        {{"vi", "VN"}, "VI"}, {{"in", "XX"}, "IN"}, {{"ar", "EG"}, "AR"}, {{"hi", "IN"}, "HI"}, {{"ms", "BN"}, "MY"},
        {{"pt", "BR"}, "PT"}, {{"es", "AR"}, "ES"}, {{"th", "XX"}, "TH"},
        // Else US.
        {{"en", "AR"}, "US"}, {{"en", "VI"}, "US"}, {{"sv", "SE"}, "US"},
    };
    std::set<std::string> reached;
    for (const Row& row : rows) {
        EXPECT_EQ(DeviceLanguageKey(row.locale, texts), row.key) << row.locale.language << "_" << row.locale.country;
        reached.insert(row.key);
    }
    for (const LanguageOption& option : LanguageChoice::kOptions) {
        EXPECT_TRUE(texts.HasLanguage(option.key)) << option.key;
        EXPECT_TRUE(reached.count(std::string(option.key))) << option.key << " is offered but no locale reaches it";
    }
}

}  // namespace
