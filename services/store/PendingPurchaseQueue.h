#pragma once
// PendingPurchaseQueue: every purchase whose report the server has not accepted yet, oldest first.
// They are kept under "SaveData_Pruchase" one record after the other, so that a reader of the
// one-record form finds the oldest; the cleared form (a single 0 byte) is the empty queue.

#include <vector>

#include "core/profile/Save_Purchase.h"

class PendingPurchaseQueue {
public:
    static std::vector<Save_Purchase> Load();
    // Adds `record` at the end (once: a report already waiting is not added again). False when the
    // store refused the write.
    static bool Push(const Save_Purchase& record);
    // Forgets the first record equal to `record`; true when none is left of it.
    static bool Remove(const Save_Purchase& record);

private:
    static bool Store(const std::vector<Save_Purchase>& records);
};
