#pragma once
// The device records of the profile and the purchase report, and the cloud snapshot text. Records
// are byte arrays in the preference store (prefs::Current()) built with ByteCodec.

#include <optional>
#include <string>
#include <string_view>

#include "core/profile/AccountLinks.h"
#include "core/profile/ByteCodec.h"
#include "core/profile/SaveData.h"
#include "core/profile/SaveData_Cloud.h"
#include "core/profile/Save_Purchase.h"

class Account;

class SaveDataUtility {
public:
    static constexpr std::string_view SaveDataKey = "SaveData";
    static constexpr std::string_view PurchaseKey = "SaveData_Pruchase";
    // Where the start-up keeps the profile that lost when the device record and the cloud snapshot
    // disagreed: the record's bytes that a snapshot with more progress replaced, and the snapshot's
    // text that a record with more progress is about to replace. A snapshot that could not be read
    // is kept as well before anything is written over it.
    static constexpr std::string_view ReplacedRecordKey = "SaveData_Replaced";
    static constexpr std::string_view ReplacedSnapshotKey = "SaveData_Cloud_Replaced";
    static constexpr std::string_view UnreadableSnapshotKey = "SaveData_Cloud_Unreadable";

    enum class LoadStatus {
        Ok,       // a whole record (a record that ends at a group boundary is whole)
        None,     // nothing stored, or the cleared record
        Damaged,  // the record ends inside a field or holds a count that cannot be; not to be installed
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::None;
        // The fields read; after a failure, those past it keep their new-record values.
        SaveData record;
        std::string failure;
    };

    // ---- "SaveData" ----
    // Snapshots Account::Current() (or `account`) and stores it under "SaveData"; refused (false,
    // logged) while no load has decided where the profile comes from (Account::MayStoreProfile).
    static void Save();
    static bool Save(const Account& account);
    // Stores `data` under `key`, or the cleared record when `data` is nullptr. False (logged) when
    // the store refused it; the previous record then stays.
    static bool Save(std::string_view key, const SaveData* data);
    // A damaged record's bytes are also kept under DamagedKey(key), so that a later save of a fresh
    // profile cannot be the end of them.
    static LoadResult Load(std::string_view key);
    static std::string DamagedKey(std::string_view key);
    // The bytes under `key` are also under DamagedKey(key), so writing over `key` loses nothing.
    static bool DamagedBytesKept(std::string_view key);
    // Copies the bytes under `key` to `asideKey`; whether they are there now (logged when not).
    static bool KeepAside(std::string_view key, std::string_view asideKey);
    // Stores `text` under `asideKey`; whether it is there now (logged when not).
    static bool KeepTextAside(std::string_view text, std::string_view asideKey);

    static SaveData MakeRecord(const Account& account);
    static ByteCodec::Bytes Encode(const SaveData& data);
    static LoadResult Decode(ByteCodec::View bytes);

    // ---- "SaveData_Pruchase" ----
    static bool Save_Purchase(int _ostype, std::string_view _packageName, std::string_view _productID,
                              std::string_view _purchaseToken, std::string_view _receiptData,
                              std::string_view _receiptDesc);
    static bool Save_Purchase(std::string_view key, const ::Save_Purchase* data);
    // Forget the report; call it once the purchase server has accepted it.
    static void Save_Purchase_Clean();
    static bool Save_Purchase_Clean(std::string_view key);
    // None when nothing is stored, for the cleared record and (logged) for a truncated record.
    static std::optional<::Save_Purchase> Load_Purchase(std::string_view key);

    static ByteCodec::Bytes EncodePurchase(const ::Save_Purchase& data);
    static std::optional<::Save_Purchase> DecodePurchase(ByteCodec::View bytes);

    // ---- Cloud snapshot ----
    // Builds the snapshot of Account::Current() (or `account`) and the day state and keeps its text.
    static void Save_Cloud();
    static void Save_Cloud(const Account& account);
    static void SaveCloudData();
    static void SaveCloudData(const Account& account);
    static const std::string& GetSaveData();
    static SaveData_Cloud MakeSnapshot(const Account& account, const DayStateDates& dayState);

private:
    static bool Store(std::string_view key, const ByteCodec::Bytes& bytes, std::string_view failureFormat);
    static std::string m_savestring;
};
