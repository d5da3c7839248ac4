/*
 * Grants an accepted purchase and remembers it by a mark. Give looks the mark up first; only a
 * purchase without one goes on to the grant, the save, the removal from the queue and the new
 * mark, in that order and within one write group. The marks are kept as one preference text,
 * oldest first and parted by spaces, which GivenMarks splits and StoreMark rewrites.
 */
#include "services/store/AcceptedPurchase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/store/PendingPurchaseQueue.h"
#include "services/upkeep/PurchaseGrant.h"

namespace {

// The purchase's own identity: its store token, or for a store without one its order id.
std::string MarkOf(const Save_Purchase& record) {
    const std::string& identity = record.purchaseToken.empty() ? record.receiptDesc : record.purchaseToken;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (const unsigned char byte : identity) hash = (hash ^ byte) * 1099511628211ull;
    // Room for 16 hex digits and the closing zero. Leading zeros are kept, so a mark is always 16
    // characters without a space, as GivenMarks needs.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<std::string> GivenMarks() {
    std::istringstream words(prefs::Current().GetString(AcceptedPurchase::kGivenKey));
    std::vector<std::string> marks;
    for (std::string mark; words >> mark;) marks.push_back(mark);
    return marks;
}

void StoreMark(const std::string& mark) {
    std::vector<std::string> marks = GivenMarks();
    marks.push_back(mark);
    // The oldest marks go first: a 65th pushes out the first. The size check keeps end() -
    // kMarksKept from reaching before begin().
    if (marks.size() > AcceptedPurchase::kMarksKept) marks.erase(marks.begin(), marks.end() - AcceptedPurchase::kMarksKept);
    std::string text;
    for (const std::string& kept : marks) text += (text.empty() ? "" : " ") + kept;
    prefs::Current().SetString(AcceptedPurchase::kGivenKey, text);
}

}  // namespace

bool AcceptedPurchase::WasGiven(const Save_Purchase& record) {
    const std::vector<std::string> marks = GivenMarks();
    return std::find(marks.begin(), marks.end(), MarkOf(record)) != marks.end();
}

std::optional<int> AcceptedPurchase::Give(Account& account, const Save_Purchase& record) {
    if (WasGiven(record)) {
        logging::Info("AcceptedPurchase: {0} was given before; its report is dropped", record.productID);
        PendingPurchaseQueue::Remove(record);
        return std::nullopt;
    }
    prefs::WriteGroup group(prefs::Current());
    const std::optional<int> code = PurchaseGrant::Grant(account, record.productID);
    if (!code) {
        // Accepted, but for nothing the game sells: nothing to give and nothing to send again.
        logging::Warning("AcceptedPurchase: the accepted report names the unknown product {0}", record.productID);
        PendingPurchaseQueue::Remove(record);
        group.Commit();
        return std::nullopt;
    }
    // Without a stored profile the purchase stays queued and unmarked, so a later Give does not
    // take it for given. The code is still returned, because the grant was already made on the
    // account in memory.
    if (!SaveDataUtility::Save(account)) {
        logging::Warning("AcceptedPurchase: the profile with {0} was not stored; the report is kept", record.productID);
        return code;
    }
    PendingPurchaseQueue::Remove(record);
    StoreMark(MarkOf(record));
    if (!group.Commit()) {
        logging::Error("AcceptedPurchase: the purchase of {0} could not be stored; its report is sent again at "
                       "the next start",
                       record.productID);
    }
    return code;
}
