#pragma once
// PurchaseReportResend: what the start-up checks ask of the purchase-report server. The purchase
// service installs its client; with none installed a report is not sent (it waits for a later start)
// and no customer-service id is asked for. Tests install ScriptedPurchaseReportResend.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PurchaseReportResend {
public:
    virtual ~PurchaseReportResend() = default;

    // Each resends a pending report and gives the answer's result (0 accepted), or none when no
    // usable answer came (no network, time-out, an unreadable answer).
    virtual std::optional<int> SendCheckBilling_AOS_Again(std::string_view packageName,
                                                          std::string_view productID,
                                                          std::string_view purchaseToken,
                                                          std::string_view receiptDesc) = 0;
    virtual std::optional<int> SendCheckBilling_IOS_Again(std::string_view receiptData,
                                                          std::string_view receiptDesc) = 0;
    // Asks the server for the player's customer-service id (it lands in Account::m_userid).
    virtual void CsNameCreate() = 0;

    // The installed one, or nullptr. Not owned.
    static PurchaseReportResend* Installed() { return Slot(); }
    static void Install(PurchaseReportResend* resend) { Slot() = resend; }

private:
    static PurchaseReportResend*& Slot() {
        static PurchaseReportResend* installed = nullptr;
        return installed;
    }
};

// Answers every resend with `answer` and keeps what it was sent, for tests.
class ScriptedPurchaseReportResend : public PurchaseReportResend {
public:
    struct Sent {
        int ostype;
        std::vector<std::string> fields;
    };

    std::optional<int> SendCheckBilling_AOS_Again(std::string_view packageName, std::string_view productID,
                                                  std::string_view purchaseToken,
                                                  std::string_view receiptDesc) override {
        sent.push_back({1,
                        {std::string(packageName), std::string(productID), std::string(purchaseToken),
                         std::string(receiptDesc)}});
        return answer;
    }
    std::optional<int> SendCheckBilling_IOS_Again(std::string_view receiptData,
                                                  std::string_view receiptDesc) override {
        sent.push_back({2, {std::string(receiptData), std::string(receiptDesc)}});
        return answer;
    }
    void CsNameCreate() override { ++csNameRequests; }

    std::optional<int> answer = 0;
    std::vector<Sent> sent;
    int csNameRequests = 0;
};
