#pragma once
// PlayTimeCounter: the seconds played, added up frame by frame in double precision. The profile
// keeps them as a float (Account::m_playtime), and a float that grows by a 60 fps frame time stops
// growing at 2^19 s (about 146 h) and counts too fast from 2^18 s; so the sum lives here and the
// profile field follows it, rounded once per frame.

class Account;

class PlayTimeCounter {
public:
    // Adds one frame's game time while the profile's counting is on.
    void Add(Account& account, float frameSeconds);

private:
    // The profile the sum belongs to, and the value written to it last: when the field holds
    // anything else (a profile loaded or restored since), the sum starts again from the field.
    const Account* account = nullptr;
    float written = 0.0f;
    double seconds = 0.0;
};
