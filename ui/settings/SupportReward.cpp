/*
 * Turns a list of customer-service rewards into changes of the account and the text that names
 * them. Apply walks the same list twice, so an entry whose type is neither "carat" nor "stage"
 * matches no pass and is skipped. GrantProduct changes the account for one product code, and
 * AddLine gathers the text.
 */
#include "ui/settings/SupportReward.h"

#include <array>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "ui/settings/SupportStageChange.h"

namespace {

// Carats of the packs of product codes 1..6.
constexpr std::array<int, 6> kPackCarats{300, 550, 1200, 3900, 7000, 17000};
constexpr int kRemoveAds = 7;
constexpr int kFirstPackage = 9;
constexpr int kLastPackage = 11;
constexpr int kAdsAgain = 15;

void GrantProduct(Account& account, int code, const std::function<void()>& removeSquareBanner) {
    // The pack table starts at code 1, hence the code - 1: code 4 reads entry 3 and adds 3900
    // carats.
    if (code >= 1 && code <= static_cast<int>(kPackCarats.size())) {
        account.IncreaseCoin(kPackCarats[static_cast<std::size_t>(code - 1)]);
    } else if (code == kRemoveAds) {
        account.m_adfreebuy = true;
        if (removeSquareBanner) removeSquareBanner();
    } else if (code >= kFirstPackage && code <= kLastPackage) {
        // Packages are counted from 0, so codes 9, 10 and 11 pass 0, 1 and 2.
        account.IncreasePackage(code - kFirstPackage);
    } else if (code == kAdsAgain) {
        account.m_adfreebuy = false;
    }
}

void AddLine(std::string& text, const std::string& line) {
    if (line.empty()) return;
    // The break goes in front of a later line, so the text never ends with one.
    if (!text.empty()) text += '\n';
    text += line;
}

}  // namespace

SupportReward::Given SupportReward::Apply(Account& account, const std::vector<TypeValueObj>& rewards,
                                          const std::string& stageWord, const std::function<void()>& removeSquareBanner) {
    Given given;
    for (const TypeValueObj& reward : rewards) {
        if (reward.type != "carat") continue;
        GrantProduct(account, reward.value, removeSquareBanner);
        SaveDataUtility::Save(account);
        account.m_shopbuyqelvo = true;
        AddLine(given.text, account.GetProductName(reward.value));
    }
    for (const TypeValueObj& reward : rewards) {
        if (reward.type != "stage") continue;
        // A refused stage adds no line; an accepted one is already saved by
        // SupportStageChange::Apply.
        if (!SupportStageChange::Apply(account, reward.value)) continue;
        given.stagesChanged = true;
        AddLine(given.text, std::to_string(reward.value) + stageWord);
    }
    return given;
}
