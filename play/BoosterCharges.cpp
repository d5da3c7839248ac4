/*
 * Keeps at most one unpaid price per booster in `pending` and settles it against the profile's
 * balances. Mark fills a slot, replacing a price still there; Pay empties it and charges the
 * account, while Drop empties it free of charge. PayPending and DropAll do the same over the three
 * slots.
 */
#include "play/BoosterCharges.h"

#include <cstddef>

#include "core/profile/Account.h"
#include "platform/log/Log.h"

namespace {

// The enum's values 0 to 2 are the indices into `pending`, so a fourth booster needs a larger
// array and a place in PayPending's list.
std::size_t SlotOf(Booster booster) { return static_cast<std::size_t>(booster); }

const char* NameOf(Booster booster) {
    switch (booster) {
        case Booster::PlusBalls: return "plus balls";
        case Booster::Thunder: return "thunder";
        case Booster::LineDestroy: return "line destroy";
    }
    return "booster";
}

// Takes `amount` off `held`, never below 0; a shortfall is logged.
void TakeFrom(int& held, int amount, Booster booster, const char* what) {
    if (held < amount) {
        logging::Warning("BoosterCharges: the {0} cost {1} {2} but only {3} are left; they go to 0", NameOf(booster),
                         amount, what, held);
        held = 0;
        return;
    }
    held -= amount;
}

}  // namespace

void BoosterCharges::Mark(Booster booster, BoosterPrice price) { pending[SlotOf(booster)] = price; }

bool BoosterCharges::Pay(Booster booster) {
    std::optional<BoosterPrice>& slot = pending[SlotOf(booster)];
    if (!slot) return false;
    const BoosterPrice price = *slot;
    // `price` is copied out first, because the reset destroys the stored value.
    slot.reset();
    Account* account = Account::Instance();
    if (price.withUnit) {
        int& units = booster == Booster::Thunder ? account->m_mythunderballcount : account->m_myplusballcount;
        TakeFrom(units, 1, booster, "units");
    } else {
        TakeFrom(account->m_myqelvo, price.carats, booster, "carats");
    }
    return true;
}

void BoosterCharges::Drop(Booster booster) { pending[SlotOf(booster)].reset(); }

bool BoosterCharges::IsPending(Booster booster) const { return pending[SlotOf(booster)].has_value(); }

std::optional<BoosterPrice> BoosterCharges::Pending(Booster booster) const { return pending[SlotOf(booster)]; }

bool BoosterCharges::PayPending() {
    bool paid = false;
    // Pay stands left of ||, so it runs for each booster; the other way round, the first charge
    // would skip the rest.
    for (Booster booster : {Booster::PlusBalls, Booster::Thunder, Booster::LineDestroy}) paid = Pay(booster) || paid;
    return paid;
}

void BoosterCharges::DropAll() {
    for (std::optional<BoosterPrice>& slot : pending) slot.reset();
}
