#pragma once
// The star banks of the profile: stars won go into a bank that empties each time it fills and pays
// a bonus in carats for every fill.

struct StarBankFill {
    int bank = 0;   // the bank after the stars went in
    int fills = 0;  // how many times it filled (each pays kCaratsPerFill)
};

namespace star_bank {

inline constexpr int kCaratsPerFill = 20;

// `stars` put into a bank holding `before` that empties by `size` each time it fills. A large win
// can fill it more than once: every fill is paid and taken out.
inline StarBankFill Add(int before, int stars, int size) {
    const long long total = static_cast<long long>(before) + stars;
    if (total < size) return {static_cast<int>(total), 0};
    return {static_cast<int>(total % size), static_cast<int>(total / size)};
}

}  // namespace star_bank
