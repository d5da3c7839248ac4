#include "services/upkeep/PendingPurchaseReport.h"

#include <optional>

#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "services/store/PendingPurchaseQueue.h"
#include "services/upkeep/PurchaseGrant.h"
#include "services/upkeep/PurchaseReportResend.h"

namespace {

// The answer's result, or none when the report was not sent or got no usable answer. Only the
// product id is logged: tokens and receipts stay out of the log.
std::optional<int> Send(const Save_Purchase& record) {
    if (record.ostype != 1 && record.ostype != 2) {
        logging::Warning(
            "PendingPurchaseReport: the report for {0} names the store {1}, which the game does not know",
            record.productID, record.ostype);
        return std::nullopt;
    }
    PurchaseReportResend* server = PurchaseReportResend::Installed();
    if (server == nullptr) {
        logging::WriteOnce(
            logging::Level::Info,
            "PendingPurchaseReport: no purchase-report server is installed; the report waits for a "
            "later start");
        return std::nullopt;
    }
    if (record.ostype == 2) return server->SendCheckBilling_IOS_Again(record.receiptData, record.receiptDesc);
    return server->SendCheckBilling_AOS_Again(record.packageName, record.productID, record.purchaseToken,
                                              record.receiptDesc);
}

}  // namespace


namespace {

void GrantAccepted(Account& account, const Save_Purchase& record) {
    const std::optional<int> code = PurchaseGrant::Grant(account, record.productID);
    if (!code) {
        // Accepted, but for nothing the game sells: there is nothing to give and nothing to send again.
        logging::Warning("PendingPurchaseReport: the accepted report names the unknown product {0}",
                         record.productID);
        PendingPurchaseQueue::Remove(record);
        return;
    }
    account.m_purchase_again_success_num = *code;
    if (SaveDataUtility::Save(account)) {
        PendingPurchaseQueue::Remove(record);
    } else {
        logging::Warning("PendingPurchaseReport: the profile with {0} was not stored; the report is kept",
                         record.productID);
    }
    account.m_purchase_again_success = true;
}

}  // namespace

void PendingPurchaseReport::Resend(Account& account) {
    // Oldest first; a report without an answer (no network) ends the round, a refused one does not.
    for (const Save_Purchase& record : PendingPurchaseQueue::Load()) {
        const std::optional<int> result = Send(record);
        if (!result) return;
        if (*result != 0) {
            logging::Info(
                "PendingPurchaseReport: the report for {0} was refused ({1}); it is sent again at the next "
                "start",
                record.productID, *result);
            continue;
        }
        GrantAccepted(account, record);
    }
}
