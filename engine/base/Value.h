// A dynamically typed value (the contents of plists and layout user data): null, bool, int, float, double,
// text, vector of values or map of values. Conversions between the scalar kinds follow the usual rules
// (text parses as a number, numbers print as text); a container asked for a scalar answers 0 or "".
// asInt truncates and holds values past the int range at its ends (not-a-number gives 0).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
  public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value() = default;
    explicit Value(bool v) : _type(Type::BOOLEAN) { _scalar.b = v; }
    explicit Value(int v) : _type(Type::INTEGER) { _scalar.i = v; }
    explicit Value(float v) : _type(Type::FLOAT) { _scalar.f = v; }
    explicit Value(double v) : _type(Type::DOUBLE) { _scalar.d = v; }
    explicit Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
    explicit Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value() = default;

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // The container, or an empty one when this value holds another kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

  private:
    Type _type = Type::NONE;
    union {
        bool b;
        int i;
        float f;
        double d;
    } _scalar{};
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intMap;
};

}  // namespace engine
