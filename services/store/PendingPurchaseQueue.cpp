/*
 * Keeps a list of records in one preference value: each change reads the whole value, edits the
 * list in memory and writes it all back. Nothing is cached between calls. New records go to the
 * end, so the order of the bytes is the order of arrival.
 */
#include "services/store/PendingPurchaseQueue.h"

#include <algorithm>

#include "core/profile/SaveDataUtility.h"
#include "platform/prefs/PreferenceStore.h"

std::vector<Save_Purchase> PendingPurchaseQueue::Load() {
    const prefs::Bytes bytes = prefs::Current().GetBytes(SaveDataUtility::PurchaseKey);
    std::vector<Save_Purchase> records;
    std::size_t index = 0;
    // The cleared form is one byte, below the two needed here, and so loads as no records.
    while (bytes.size() - index >= 2) {
        const ByteCodec::View rest(bytes.data() + index, bytes.size() - index);
        std::optional<Save_Purchase> record = SaveDataUtility::DecodePurchase(rest);
        if (!record) break;  // logged by the decoder; the records before it stay
        // The record is encoded again to learn its length, which must equal the bytes the decoder
        // used. Records of 40 and 52 bytes move the index to 40, then to 92, where nothing is
        // left.
        index += SaveDataUtility::EncodePurchase(*record).size();
        records.push_back(std::move(*record));
    }
    return records;
}

bool PendingPurchaseQueue::Push(const Save_Purchase& record) {
    std::vector<Save_Purchase> records = Load();
    if (std::find(records.begin(), records.end(), record) != records.end()) return true;
    records.push_back(record);
    return Store(records);
}

bool PendingPurchaseQueue::Remove(const Save_Purchase& record) {
    std::vector<Save_Purchase> records = Load();
    const auto found = std::find(records.begin(), records.end(), record);
    if (found == records.end()) return true;
    records.erase(found);
    return Store(records);
}

bool PendingPurchaseQueue::Store(const std::vector<Save_Purchase>& records) {
    if (records.empty()) return SaveDataUtility::Save_Purchase(SaveDataUtility::PurchaseKey, nullptr);
    prefs::Bytes bytes;
    for (const Save_Purchase& record : records) {
        const ByteCodec::Bytes encoded = SaveDataUtility::EncodePurchase(record);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return prefs::Current().SetBytes(SaveDataUtility::PurchaseKey, bytes);
}
