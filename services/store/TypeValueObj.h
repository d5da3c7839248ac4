#pragma once
// TypeValueObj: one customer-service reward as the purchase server gives it.

#include <string>

struct TypeValueObj {
    // "carat" (value: a product code) or "stage" (value: the stage to open up to).
    std::string type;
    int value = 0;

    friend bool operator==(const TypeValueObj&, const TypeValueObj&) = default;
};
