#pragma once
// The customer service's stage reward: the player's progress becomes stages 1 to n cleared with
// three stars each, the star bank emptied, and the StageClear and CollectStar missions moved to
// the first step the new progress has not reached. n comes from the purchase server, so only
// 1..Account::GetMaxState() is taken; the profile is saved once, at the end.

class Account;

class SupportStageChange {
public:
    // False (logged, nothing changed) for an n outside 1..12000.
    static bool Apply(Account& account, int n);
};
