#pragma once
// BillingMgr: the purchase-report server's client. It reports every delivered purchase, resends the
// reports still waiting, asks for the player's customer-service id and for customer-service rewards.
// Each request is one blocking POST of JSON to baseUrl + name; an answer counts only when its body
// is JSON with an integer "result" (0: accepted). No token, receipt, customer-service id or body
// ever reaches the log: only the request's name and the outcome.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/Save_Purchase.h"
#include "platform/net/HttpClient.h"
#include "services/store/PurchaseServerAnswer.h"
#include "services/store/PurchaseService.h"
#include "services/store/TypeValueObj.h"
#include "services/upkeep/PurchaseReportResend.h"

class Account;

class BillingMgr : public PurchaseReportResend {
public:
    struct Limits {
        int firstReportMs = 10000;
        int resendMs = 2000;
        int customerServiceMs = 3000;
        int connectMs = 3000;

        // "purchaseServer.firstReportTimeoutMs" and "purchaseServer.connectTimeoutMs"; the resend
        // and customer-service limits are the server's contract and stay as they are.
        static Limits FromSettings();
    };

    // `baseUrl` ends in "/request/"; `applicationId` is the game's package name. `http` is not owned.
    BillingMgr(net::HttpClient& http, std::string baseUrl, std::string applicationId, Limits limits);
    BillingMgr(net::HttpClient& http, std::string baseUrl, std::string applicationId);
    ~BillingMgr() override;
    BillingMgr(const BillingMgr&) = delete;
    BillingMgr& operator=(const BillingMgr&) = delete;

    // The one made last that is still alive, or nullptr.
    static BillingMgr* Instance();

    // The first report of a delivered purchase, for the product the player pressed (`productid`).
    // The receipt is read down to the store's purchase record; another product than `productid`
    // fails (false) with nothing stored or sent. Otherwise the report is queued as pending, sent, and
    // on acceptance the product is given to Account::Current(), the profile saved, and only then the
    // pending report forgotten: true. Refused or unanswered: false, the report waits for a resend.
    bool SendCheckBilling_AOS(const StoreProduct& product, std::string_view productid);

    // A delivery that no shop waits for, or for another product than the one pressed: reported under
    // the product it names, given on acceptance and shown with the purchase popup
    // (Account::m_purchase_again_success). True when given.
    bool ReportDelivered(const StoreProduct& product);

    // PurchaseReportResend: the answer's result, or none without a usable answer.
    std::optional<int> SendCheckBilling_AOS_Again(std::string_view packageName, std::string_view productID,
                                                  std::string_view purchaseToken,
                                                  std::string_view receiptDesc) override;
    std::optional<int> SendCheckBilling_IOS_Again(std::string_view receiptData,
                                                  std::string_view receiptDesc) override;
    // On an accepted answer, Account::Current()->m_userid = csName (not saved here).
    void CsNameCreate() override;

    // The rewards waiting for the player's customer-service id, in the server's order; only the
    // valid ones ("stage" 1..12000, "carat" a product code the store sells). None when there are
    // none or the request failed.
    std::optional<std::vector<TypeValueObj>> CheckAndGetReward();

    const std::string& m_url() const { return baseUrl; }

private:
    // POSTs `body` to baseUrl + name; the answer only when it has an integer result.
    std::optional<PurchaseServerAnswer> Exchange(std::string_view name, const nlohmann::ordered_json& body,
                                                 int timeoutMs);
    std::optional<int> Report(std::string_view packageName, std::string_view productID,
                              std::string_view purchaseToken, std::string_view receiptDesc, int timeoutMs);
    // Gives an accepted report's product, saves the profile, then forgets the report.
    // The product's code when given.
    std::optional<int> GrantAccepted(const Save_Purchase& record);
    std::optional<int> ReportPurchase(const StoreProduct& product, std::string_view productid);

    net::HttpClient& http;
    std::string baseUrl;
    std::string applicationId;
    Limits limits;
};
