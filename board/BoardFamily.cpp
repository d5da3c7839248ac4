/*
 * Reads the profile's flag at each call: true gives kEleven, false kNine.
 */
#include "board/BoardFamily.h"

#include "core/profile/Account.h"

const BoardFamily& BoardFamily::InPlay() { return Of(Account::Instance()->m_ingame_create9); }
