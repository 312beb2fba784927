// Value conversions and comparison.
#include "engine/base/Value.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// The whole part of `number` as an int, held at the ends of the int range (0 for not-a-number): values come
// from files, and converting an out-of-range floating value to int is undefined.
int saturatingInt(double number) {
    // This test comes first because not-a-number compares false with both bounds below and would
    // reach the cast.
    if (std::isnan(number)) {
        return 0;
    }
    // Both ends of the int range are exact as doubles, so the bounds are not rounded: 3e9 gives
    // INT_MAX and -3e9 gives INT_MIN.
    if (number >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (number <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(number);
}

// Matters where long is wider than int; where both have the same width neither bound is ever
// passed and the cast changes nothing.
int saturatingInt(long number) {
    if (number > INT_MAX) {
        return INT_MAX;
    }
    return number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

}  // namespace

const Value Value::Null;

Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : _type(Type::INT_KEY_MAP), _intMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}

// A deep copy: each container is duplicated, and its elements are copied through this same
// constructor down to the leaves, so the two values share nothing.
Value::Value(const Value& other) : _type(other._type), _scalar(other._scalar), _string(other._string) {
    if (other._vector) {
        _vector = std::make_unique<ValueVector>(*other._vector);
    }
    if (other._map) {
        _map = std::make_unique<ValueMap>(*other._map);
    }
    if (other._intMap) {
        _intMap = std::make_unique<ValueMapIntKey>(*other._intMap);
    }
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before the old contents go. A failed allocation leaves this value
        // as it was, and a value can be assigned from an element of its own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.b;
        case Type::INTEGER:
            return _scalar.i != 0;
        case Type::FLOAT:
            return _scalar.f != 0.0f;
        case Type::DOUBLE:
            return _scalar.d != 0.0;
        case Type::STRING:
            // These three spellings are the false ones; "0.0", "False" and "no" all count as true.
            return !(_string.empty() || _string == "0" || _string == "false");
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.b ? 1 : 0;
        case Type::INTEGER:
            return _scalar.i;
        case Type::FLOAT:
            return saturatingInt(static_cast<double>(_scalar.f));
        case Type::DOUBLE:
            return saturatingInt(_scalar.d);
        case Type::STRING:
            // strtol reads the leading number and ignores the rest: "12abc" gives 12, "3.9" gives
            // 3, "abc" gives 0. Digits past the long range come back as the end of that range,
            // which is then held to int.
            return saturatingInt(std::strtol(_string.c_str(), nullptr, 10));
        default:
            return 0;
    }
}

// Goes through double, so large integers are rounded to what a float can hold: 16777217 becomes
// 16777216.
float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.b ? 1.0 : 0.0;
        case Type::INTEGER:
            return _scalar.i;
        case Type::FLOAT:
            return static_cast<double>(_scalar.f);
        case Type::DOUBLE:
            return _scalar.d;
        case Type::STRING:
            // Like the integer reading, takes the leading number and gives 0 when there is none;
            // the decimal point is the one of the current C locale.
            return std::strtod(_string.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    std::ostringstream out;
    switch (_type) {
        case Type::BOOLEAN:
            return _scalar.b ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(_scalar.i);
        case Type::FLOAT:
            // The stream's default of six significant digits applies, so 1234567 prints as
            // 1.23457e+06.
            out << _scalar.f;
            return out.str();
        case Type::DOUBLE:
            // Seventeen significant digits are enough for a double to be read back unchanged, at
            // the price of 0.1 printing as 0.10000000000000001.
            out.precision(17);
            out << _scalar.d;
            return out.str();
        case Type::STRING:
            return _string;
        default:
            return "";
    }
}

namespace {
// Shared by the const accessors, which return references and so need an object that outlives the
// call.
const ValueVector EMPTY_VECTOR;
const ValueMap EMPTY_MAP;
const ValueMapIntKey EMPTY_INT_MAP;
}  // namespace

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : EMPTY_VECTOR;
}
const ValueMap& Value::asValueMap() const {
    return _map ? *_map : EMPTY_MAP;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return _intMap ? *_intMap : EMPTY_INT_MAP;
}

// Asking a non-const value for a vector turns it into one: an integer 5 becomes an empty vector
// and the 5 is lost. Use a const reference to look without converting.
ValueVector& Value::asValueVector() {
    if (!_vector) {
        *this = Value(ValueVector{});
    }
    return *_vector;
}
// Converts in the same way, so a reference obtained earlier from asValueVector() dangles once this
// replaces the vector.
ValueMap& Value::asValueMap() {
    if (!_map) {
        *this = Value(ValueMap{});
    }
    return *_map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (!_intMap) {
        *this = Value(ValueMapIntKey{});
    }
    return *_intMap;
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted before comparing: the integer 1 and the double 1.0 are unequal.
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _scalar.b == other._scalar.b;
        case Type::INTEGER:
            return _scalar.i == other._scalar.i;
        case Type::FLOAT:
            return _scalar.f == other._scalar.f;
        case Type::DOUBLE:
            return _scalar.d == other._scalar.d;
        case Type::STRING:
            return _string == other._string;
        case Type::VECTOR:
            // Containers compare by content, element by element through this operator; for the
            // maps the order of insertion does not matter.
            return *_vector == *other._vector;
        case Type::MAP:
            return *_map == *other._map;
        case Type::INT_KEY_MAP:
            return *_intMap == *other._intMap;
    }
    return false;
}

}  // namespace engine
