#pragma once
// PendingPurchaseReport: a purchase whose report the server never accepted (the record
// "SaveData_Pruchase") is sent again at start-up; once accepted, the product is given.

class Account;

class PendingPurchaseReport {
public:
    // Sends the pending report, if any. Accepted: gives the product, saves the profile, and only
    // then forgets the record (a kill in between costs a second report, never the purchase), and
    // raises the purchase popup (Account::m_purchase_again_success). Anything else: the record
    // stays for the next start and nothing is given.
    static void Resend(Account& account);
};
