/*
 * Turns an Account into the byte record kept in the preference store and back, and does the same
 * for a pending purchase report. MakeRecord, Encode and Decode walk the same field table through
 * ForEachRecordRow, so the table's row order is the stored layout. Saving goes from Account to
 * SaveData to bytes to Store; loading goes from bytes through Decode to a LoadResult, and a
 * damaged record is copied under a second key on the way. The functions that keep data aside
 * report success only after reading the copy back. m_savestring holds the text of the latest cloud
 * snapshot.
 */
#include "core/profile/SaveDataUtility.h"

#include "core/profile/Account.h"
#include "core/profile/ProfileFieldAccess.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// What a missing read group stands for, where it differs from a new record.
void FillMissingGroups(SaveData& record, int firstMissingGroup) {
    // The comparison takes group numbers as rising through the record. A first missing group of 3
    // means group 2 was read, so the flag keeps what Decode gave it, while the nickname time still
    // gets its default.
    if (firstMissingGroup <= 2) record.state_brickpass_possible = true;
    if (firstMissingGroup <= 5) record.RankingNicknameTime = "1900-01-01 AM 12:00:00";
}

// A single zero byte. Both decoders take anything under two bytes as no record, so writing this
// empties a key without removing it.
const ByteCodec::Bytes ClearedRecord{0};

}  // namespace

std::string SaveDataUtility::m_savestring;

void SaveDataUtility::Save() {
    if (const Account* account = Account::Current()) {
        // The result is dropped here; a caller that must know whether the record was stored uses
        // the overload that takes an account.
        Save(*account);
    } else {
        logging::Warning("SaveDataManager.Save Exception: {0}", "no profile to save");
    }
}

bool SaveDataUtility::Save(const Account& account) {
    // Checked before anything is built or written, so a refusal leaves the stored record as it
    // was.
    if (!account.MayStoreProfile("the save of \"SaveData\"")) return false;
    const SaveData record = MakeRecord(account);
    return Save(SaveDataKey, &record);
}

// This overload does not ask MayStoreProfile, so a caller that passes its own record or nullptr
// has to settle that first.
bool SaveDataUtility::Save(std::string_view key, const SaveData* data) {
    if (data == nullptr) return Store(key, ClearedRecord, "SaveDataManager.Save Exception: {0}");
    return Store(key, Encode(*data), "SaveDataManager.Save Exception: {0}");
}

// failureFormat needs one slot, {0}, which receives the finished reason; the rest of it names the
// operation that failed.
bool SaveDataUtility::Store(std::string_view key, const ByteCodec::Bytes& bytes, std::string_view failureFormat) {
    if (prefs::Current().SetBytes(key, bytes)) return true;
    logging::Warning(failureFormat, logging::Format("the preference store refused \"{0}\"", key));
    return false;
}

SaveData SaveDataUtility::MakeRecord(const Account& account) {
    SaveData record;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        Row::In(record) = profile_field::Convert<typename Row::Kind>::ToRecord(Row::Read(account));
        // True asks for the next row; Decode returns false to end the walk early.
        return true;
    });
    return record;
}

ByteCodec::Bytes SaveDataUtility::Encode(const SaveData& data) {
    ByteCodec::Bytes bytes;
    // An estimate that spares regrowth, not a limit: 300 stars and 50 purchases reserve 2048 +
    // 2400 + 200 = 4648 bytes.
    bytes.reserve(2048 + data.mapstars.size() * 8 + data.purchasingList.size() * 4);
    std::size_t index = 0;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        // Row names are not written, so moving, inserting or removing a row changes how records
        // already stored are read.
        profile_field::Convert<typename Row::Kind>::Encode(Row::In(data), bytes, index);
        return true;
    });
    return bytes;
}

SaveDataUtility::LoadResult SaveDataUtility::Decode(ByteCodec::View bytes) {
    LoadResult result;
    if (bytes.size() < 2) return result;
    std::size_t index = 0;
    int currentGroup = 0;
    int firstMissingGroup = 0;
    std::string_view failedField;
    profile_rows::ForEachRecordRow([&](auto row) {
        using Row = decltype(row);
        // The end of the bytes is accepted only where the group number changes. With rows in
        // groups 1, 1, 2, bytes that end before the third row give a whole record with
        // firstMissingGroup 2, while an end before the second row goes on to Convert as a field
        // that does not fit.
        if (Row::group != currentGroup) {
            currentGroup = Row::group;
            // An older version's record simply ends before a group.
            if (index == bytes.size()) {
                firstMissingGroup = Row::group;
                return false;
            }
        }
        if (!profile_field::Convert<typename Row::Kind>::Decode(bytes, index, Row::In(result.record))) {
            failedField = Row::name;
            return false;
        }
        return true;
    });
    // An empty name means that no row failed, so each row needs a nonempty name for its damage to
    // be noticed.
    if (!failedField.empty()) {
        result.status = LoadStatus::Damaged;
        result.failure = logging::Format("field {0} does not fit in the {1} bytes left at byte {2}", failedField,
                                         bytes.size() - index, index);
        return result;
    }
    if (firstMissingGroup > 0) FillMissingGroups(result.record, firstMissingGroup);
    result.status = LoadStatus::Ok;
    return result;
}

std::string SaveDataUtility::DamagedKey(std::string_view key) { return std::string(key) + "_Damaged"; }

bool SaveDataUtility::DamagedBytesKept(std::string_view key) {
    const prefs::PreferenceStore& store = prefs::Current();
    // HasKey comes first so that two absent keys, which could compare equal, do not count as a
    // kept copy.
    return store.HasKey(DamagedKey(key)) && store.GetBytes(DamagedKey(key)) == store.GetBytes(key);
}

bool SaveDataUtility::KeepAside(std::string_view key, std::string_view asideKey) {
    prefs::PreferenceStore& store = prefs::Current();
    const ByteCodec::Bytes bytes = store.GetBytes(key);
    // Reading back and comparing makes true mean that the copy can be read again, not just that
    // the store accepted it. The bytes under key stay in place.
    if (store.SetBytes(asideKey, bytes) && store.GetBytes(asideKey) == bytes) {
        logging::Info("SaveDataManager > \"{0}\" is kept under \"{1}\" ({2} bytes)", key, asideKey, bytes.size());
        return true;
    }
    logging::Error("SaveDataManager > \"{0}\" could not be kept under \"{1}\"", key, asideKey);
    return false;
}

bool SaveDataUtility::KeepTextAside(std::string_view text, std::string_view asideKey) {
    prefs::PreferenceStore& store = prefs::Current();
    if (store.SetString(asideKey, text) && store.GetString(asideKey) == text) {
        logging::Info("SaveDataManager > a snapshot is kept under \"{0}\" ({1} bytes)", asideKey, text.size());
        return true;
    }
    logging::Error("SaveDataManager > a snapshot could not be kept under \"{0}\"", asideKey);
    return false;
}

SaveDataUtility::LoadResult SaveDataUtility::Load(std::string_view key) {
    prefs::PreferenceStore& store = prefs::Current();
    const ByteCodec::Bytes bytes = store.GetBytes(key);
    LoadResult result = Decode(bytes);
    if (result.status != LoadStatus::Damaged) return result;
    logging::Warning("SaveDataManager.Load Exception: {0}", result.failure);
    const std::string backupKey = DamagedKey(key);
    // Loading the same damaged record repeatedly stores its copy once, while different damaged
    // bytes replace the earlier copy. A failed write does not alter the result; DamagedBytesKept
    // tells a caller whether the copy is there.
    if (store.GetBytes(backupKey) != bytes && store.SetBytes(backupKey, bytes)) {
        logging::Warning("SaveDataManager.Load: the damaged record is kept under \"{0}\"", backupKey);
    }
    return result;
}

bool SaveDataUtility::Save_Purchase(int _ostype, std::string_view _packageName, std::string_view _productID,
                                    std::string_view _purchaseToken, std::string_view _receiptData,
                                    std::string_view _receiptDesc) {
    // The leading :: is needed because inside the class the plain name means the member functions.
    const ::Save_Purchase record{_ostype,
                                 std::string(_packageName),
                                 std::string(_productID),
                                 std::string(_purchaseToken),
                                 std::string(_receiptData),
                                 std::string(_receiptDesc)};
    return Save_Purchase(PurchaseKey, &record);
}

bool SaveDataUtility::Save_Purchase(std::string_view key, const ::Save_Purchase* data) {
    if (data == nullptr) return Store(key, ClearedRecord, "SaveDataManager.Save_Purchase Exception: {0}");
    return Store(key, EncodePurchase(*data), "SaveDataManager.Save_Purchase Exception: {0}");
}

void SaveDataUtility::Save_Purchase_Clean() { Save_Purchase_Clean(PurchaseKey); }

bool SaveDataUtility::Save_Purchase_Clean(std::string_view key) {
    Store(key, ClearedRecord, "SaveDataManager.Save_Purchase Exception: {0}");
    return true;
}

std::optional<::Save_Purchase> SaveDataUtility::Load_Purchase(std::string_view key) {
    return DecodePurchase(prefs::Current().GetBytes(key));
}

ByteCodec::Bytes SaveDataUtility::EncodePurchase(const ::Save_Purchase& data) {
    ByteCodec::Bytes bytes;
    bytes.reserve(24 + data.packageName.size() + data.productID.size() + data.purchaseToken.size() +
                  data.receiptData.size() + data.receiptDesc.size());
    std::size_t index = 0;
    ByteCodec::SetInteger(data.ostype, bytes, index);
    // This order is the stored layout and has to match the list in DecodePurchase.
    for (const std::string* text :
         {&data.packageName, &data.productID, &data.purchaseToken, &data.receiptData, &data.receiptDesc}) {
        ByteCodec::SetString(*text, bytes, index);
    }
    return bytes;
}

std::optional<::Save_Purchase> SaveDataUtility::DecodePurchase(ByteCodec::View bytes) {
    if (bytes.size() < 2) return std::nullopt;
    ::Save_Purchase record;
    std::size_t index = 0;
    bool complete = false;
    if (const auto ostype = ByteCodec::GetInteger(bytes, index)) {
        record.ostype = *ostype;
        // Holds only until a string fails to read. One failure discards the whole record, so a
        // truncated report is not returned with its last fields empty.
        complete = true;
        for (std::string* text : {&record.packageName, &record.productID, &record.purchaseToken, &record.receiptData,
                                  &record.receiptDesc}) {
            auto read = ByteCodec::GetString(bytes, index);
            if (!read) {
                complete = false;
                break;
            }
            *text = std::move(*read);
        }
    }
    if (!complete) {
        logging::Warning("SaveDataManager.Load_Purchase Exception: {0}",
                         logging::Format("the record ends inside a field at byte {0} of {1}", index, bytes.size()));
        return std::nullopt;
    }
    return record;
}
