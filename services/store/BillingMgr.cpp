/*
 * Reports store purchases to the purchase server and gives the player what it accepts; the same
 * server also hands out the customer-service id and rewards. The server calls all go through
 * Exchange, which posts a JSON body and reads the answer before it returns. A new purchase runs
 * from its receipt through the waiting queue and Report to GrantAccepted, and its record stays
 * queued until the server has accepted it. The two Again methods only send and return the result:
 * they neither grant nor touch the queue.
 */
#include "services/store/BillingMgr.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "services/store/GooglePurchaseReceipt.h"
#include "services/store/PendingPurchaseQueue.h"
#include "services/store/PurchaseServerAnswer.h"
#include "services/upkeep/PurchaseGrant.h"

namespace {

using Body = nlohmann::ordered_json;

// One slot shared by the constructor, the destructor and Instance. It does not own the object, and
// the BillingMgr built last takes it.
BillingMgr*& InstanceSlot() {
    static BillingMgr* instance = nullptr;
    return instance;
}

// Product codes a customer-service "carat" reward may name.
constexpr std::array<int, 11> kRewardCodes{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 15};

// The value's meaning depends on the type: a stage number from 1 to max_stage, or for "carat" a
// product code, not an amount. So carat 7 passes, while 8 and 12 are refused.
bool IsValidReward(const TypeValueObj& reward) {
    if (reward.type == "stage") return reward.value >= 1 && reward.value <= Account::max_stage;
    if (reward.type == "carat") {
        return std::find(kRewardCodes.begin(), kRewardCodes.end(), reward.value) != kRewardCodes.end();
    }
    return false;
}

}  // namespace

BillingMgr::Limits BillingMgr::Limits::FromSettings() {
    Limits limits;
    const settings::Settings& current = settings::Current();
    // A zero or negative limit would mean "wait for ever" to the HTTP client: not taken.
    limits.firstReportMs = std::max(1, current.GetInt("purchaseServer.firstReportTimeoutMs", limits.firstReportMs));
    limits.connectMs = std::max(1, current.GetInt("purchaseServer.connectTimeoutMs", limits.connectMs));
    return limits;
}

BillingMgr::BillingMgr(net::HttpClient& http, std::string baseUrl, std::string applicationId, Limits limits)
    : http(http), baseUrl(std::move(baseUrl)), applicationId(std::move(applicationId)), limits(limits) {
    InstanceSlot() = this;
}

// Uses the built-in limits; the settings count only when the caller passes Limits::FromSettings()
// to the other constructor.
BillingMgr::BillingMgr(net::HttpClient& http, std::string baseUrl, std::string applicationId)
    : BillingMgr(http, std::move(baseUrl), std::move(applicationId), Limits{}) {}

BillingMgr::~BillingMgr() {
    // A newer instance may hold the slot by now, and clearing it then would hide that one from
    // Instance.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

BillingMgr* BillingMgr::Instance() { return InstanceSlot(); }

std::optional<PurchaseServerAnswer> BillingMgr::Exchange(std::string_view name, const nlohmann::ordered_json& body,
                                                         int timeoutMs) {
    net::HttpPost request;
    request.url = baseUrl + std::string(name);
    // Compact output with UTF-8 left as it is. The replace handler puts U+FFFD in place of invalid
    // bytes; the default handler would throw on them.
    request.body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Connecting may not outlast the whole exchange: with a connect limit of 5000 ms and a total
    // of 3000, it gets 3000.
    request.connectTimeoutMs = std::min(limits.connectMs, timeoutMs);
    request.totalTimeoutMs = timeoutMs;
    const net::HttpAnswer answer = http.Post(request);
    std::optional<PurchaseServerAnswer> read = PurchaseServerAnswer::Read(answer);
    // The branches only choose the log line; the caller gets what Read returned in each case.
    if (!answer.Answered()) {
        logging::Warning("BillingMgr: {0}: {1}", name, net::FailureName(answer.failure));
    } else if (!read) {
        logging::Warning("BillingMgr: {0}: the answer (status {1}) has no integer result", name, answer.status);
    } else {
        logging::Info("BillingMgr: {0}: result {1} (status {2})", name, read->result, answer.status);
    }
    return read;
}

// True means the product was granted. An unreadable receipt, a refusal, no answer and a missing
// profile all give false.
bool BillingMgr::SendCheckBilling_AOS(const StoreProduct& product, std::string_view productid) {
    return ReportPurchase(product, productid).has_value();
}

bool BillingMgr::ReportDelivered(const StoreProduct& product) {
    const std::optional<GooglePurchaseJson> purchase = GooglePurchaseJson::FromReceipt(product.receipt);
    if (!purchase) return false;
    // The product id comes from the receipt itself, so the comparison of names in ReportPurchase
    // holds here.
    const std::optional<int> code = ReportPurchase(product, purchase->productId);
    if (!code) return false;
    if (Account* account = Account::Current()) {
        // The number is set before the flag, so code that acts on the flag finds the matching
        // product code.
        account->m_purchase_again_success_num = *code;
        account->m_purchase_again_success = true;
    }
    return true;
}

std::optional<int> BillingMgr::ReportPurchase(const StoreProduct& product, std::string_view productid) {
    const std::optional<GooglePurchaseJson> purchase = GooglePurchaseJson::FromReceipt(product.receipt);
    if (!purchase) return std::nullopt;
    // Checked before the queue, so a receipt for another product is neither written down nor sent.
    if (purchase->productId != productid) {
        logging::Warning("BillingMgr: the receipt names {0}, not the product {1}", purchase->productId, productid);
        return std::nullopt;
    }
    const Save_Purchase record{1, purchase->packageName, purchase->productId, purchase->purchaseToken, "",
                               purchase->orderId};
    // Queued before it is sent, so that a kill or a lost answer during the exchange leaves a
    // record to send again. A failed write does not stop the report.
    if (!PendingPurchaseQueue::Push(record)) {
        logging::Error("BillingMgr: the report for {0} could not be written down; it is sent once", record.productID);
    }
    const std::optional<int> result =
        Report(record.packageName, record.productID, record.purchaseToken, record.receiptDesc, limits.firstReportMs);
    // An empty optional also differs from 0, so no answer and a refusal both leave here, with the
    // record still queued.
    if (result != 0) return std::nullopt;
    return GrantAccepted(record);
}

std::optional<int> BillingMgr::GrantAccepted(const Save_Purchase& record) {
    Account* account = Account::Current();
    if (account == nullptr) {
        logging::Warning("BillingMgr: no profile to give {0} to; the report waits for the next start", record.productID);
        return std::nullopt;
    }
    const std::optional<int> code = PurchaseGrant::Grant(*account, record.productID);
    if (!code) {
        logging::Warning("BillingMgr: the accepted report names the unknown product {0}", record.productID);
        // The server has accepted this report and the game has no product for it, so sending it
        // again would gain nothing.
        PendingPurchaseQueue::Remove(record);
        return std::nullopt;
    }
    // The profile first: a kill before the report is forgotten costs a second report, never the product.
    if (!SaveDataUtility::Save(*account)) {
        logging::Warning("BillingMgr: the profile with {0} was not stored; the report is kept", record.productID);
        // The code is returned although the save failed: the account in memory has the product
        // already.
        return code;
    }
    PendingPurchaseQueue::Remove(record);
    return code;
}

std::optional<int> BillingMgr::Report(std::string_view packageName, std::string_view productID,
                                      std::string_view purchaseToken, std::string_view receiptDesc, int timeoutMs) {
    Body body;
    body["packageName"] = packageName;
    body["productID"] = productID;
    body["purchaseToken"] = purchaseToken;
    body["receiptDesc"] = receiptDesc;
    const std::optional<PurchaseServerAnswer> answer = Exchange("purchasePlaystore", body, timeoutMs);
    // None means that no result could be read; a refusal comes back as its non-zero number, so
    // callers can tell the two apart.
    if (!answer) return std::nullopt;
    return answer->result;
}

std::optional<int> BillingMgr::SendCheckBilling_AOS_Again(std::string_view packageName, std::string_view productID,
                                                          std::string_view purchaseToken,
                                                          std::string_view receiptDesc) {
    return Report(packageName, productID, purchaseToken, receiptDesc, limits.resendMs);
}

std::optional<int> BillingMgr::SendCheckBilling_IOS_Again(std::string_view receiptData, std::string_view receiptDesc) {
    Body body;
    body["packageName"] = applicationId;
    body["receiptData"] = receiptData;
    body["receiptDesc"] = receiptDesc;
    const std::optional<PurchaseServerAnswer> answer = Exchange("purchaseAppstore", body, limits.resendMs);
    if (!answer) return std::nullopt;
    return answer->result;
}

void BillingMgr::CsNameCreate() {
    Body body;
    body["packageName"] = applicationId;
    const std::optional<PurchaseServerAnswer> answer = Exchange("csNameCreate", body, limits.customerServiceMs);
    if (!answer || answer->result != 0) return;
    const auto csName = answer->body.find("csName");
    if (csName == answer->body.end() || !csName->is_string() || csName->get<std::string>().empty()) {
        logging::Warning("BillingMgr: csNameCreate: the accepted answer has no customer-service id");
        return;
    }
    // The id goes into the profile in memory; this method does not save it. Without a profile it
    // is dropped.
    if (Account* account = Account::Current()) account->UserID(csName->get<std::string>());
}

std::optional<std::vector<TypeValueObj>> BillingMgr::CheckAndGetReward() {
    Account* account = Account::Current();
    Body body;
    body["packageName"] = applicationId;
    // Without a profile the request still goes out, with an empty csName.
    body["csName"] = account != nullptr ? account->UserID() : std::string();
    const std::optional<PurchaseServerAnswer> answer = Exchange("csReward", body, limits.customerServiceMs);
    if (!answer || answer->result != 0) return std::nullopt;
    const auto rewards = answer->body.find("rewards");
    if (rewards == answer->body.end() || !rewards->is_array()) return std::nullopt;
    std::vector<TypeValueObj> valid;
    for (const auto& entry : *rewards) {
        TypeValueObj reward;
        // The order matters: each && guards the next access, since reading a key from a value that
        // is no object, or a missing key from a const one, is not allowed. The range is compared
        // in 64 bits before the value becomes an int, so 3,000,000,000 is refused instead of
        // wrapping to a negative number.
        const bool readable = entry.is_object() && entry.contains("type") && entry["type"].is_string() &&
                              entry.contains("value") && entry["value"].is_number_integer() &&
                              entry["value"].get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              entry["value"].get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (readable) reward = {entry["type"].get<std::string>(), entry["value"].get<int>()};
        // One bad entry is skipped and the others still count.
        if (!readable || !IsValidReward(reward)) {
            logging::Warning("BillingMgr: csReward: a reward that the game cannot give is dropped");
            continue;
        }
        valid.push_back(std::move(reward));
    }
    // A list with nothing usable counts like no answer, so a caller that gets a list can rely on
    // at least one reward in it.
    if (valid.empty()) return std::nullopt;
    return valid;
}
