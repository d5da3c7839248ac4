#pragma once
// The result screen's ranking summary as values: what its box shows (the lobby's my-rank box of
// RankingEntry, drawn smaller), what a tap on it does, whether the hand points at it, and whether
// the player's progress goes to the ranking server. The screen (GameClearPanel) draws and acts.

#include "core/stages/PlayMode.h"
#include "core/time/DateTime.h"
#include "ui/ranking/RankingEntry.h"

class Account;

namespace clear_rank_summary {

// The stage whose first clear, without a nickname, brings the pointing hand.
inline constexpr int kHintStage = 10;

// The tap: the lobby's ranking rules, except that an expired held list with a refused version
// shows the "outdated" warning as it does without a held list (the lobby does nothing there).
RankingChoice ChooseTap(Account& account, bool online, DateTime now);

// Both ranks "-", no marker, the flag of a named player.
MyRankBox DefaultLook(const Account& account);
// The box once the screen has opened: the default look while blocked or without a nickname, the
// held rank-list answer when there is one, else the ranks the profile kept from the last answer.
MyRankBox Filled(Account& account);
// The box from the held answer: the "renew" markers in place of the ranks while both are 0.
MyRankBox FromHeldAnswer(Account& account);

// The hand points at the summary after the first clear of stage 10 by a player without a nickname.
bool ShowsHint(int stage, Account& account);
// The progress goes to the ranking server after a cleared stage, for a named player on the network,
// unless this game's own refresh of the list failed.
bool ProgressDue(const Account& account, PlayMode mode, bool cleared, bool online);

}  // namespace clear_rank_summary
