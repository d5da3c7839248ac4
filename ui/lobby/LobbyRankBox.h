#pragma once
// LobbyRankBox: the lobby's my-rank box under the top bar: the player's flag, the world and the
// country rank, and "updating" in place of both while the player is not ranked yet. It shows what
// the lobby's ranking entry holds, whenever that changes.
//
// Tree: Flag, World/{Caption, Label, Renew}, Country/{Caption, Label, Renew}.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/ranking/RankingEntry.h"

namespace engine {
class Object;
}

class LobbyRankBox : public engine::Component {
public:
    // The box's tree under `parent` at its origin, and the box on it.
    static LobbyRankBox* Build(engine::Object& parent, RankingEntry& entry);

    void OnFrame() override;
    // Shows `box` now.
    void Show(const MyRankBox& box);

    engine::Ref<RankingEntry> entry;

private:
    MyRankBox shown;
    bool shownOnce = false;
};
