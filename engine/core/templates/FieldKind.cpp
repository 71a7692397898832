/*
 * Turns JSON values into the numbers, colours, curves and gradients that the FieldKind readers
 * store. Each reader checks the shape of its value and reports a mismatch through the context,
 * which throws, so the code after a check can rely on it. The list, colour, curve and gradient
 * readers get their floats from ReadFloat, which narrows what ReadNumber returns. On the way into
 * a list they enter the index in the context, so that an error names the element.
 */
#include "engine/core/templates/FieldKind.h"

#include <cmath>
#include <string>

namespace engine::detail {
namespace {

// Doubles from here up round to infinity as floats.
constexpr double kFloatOverflow = 0x1.ffffffp+127;

// Returns only for an array of an accepted length. Bounds 2 and 4 read "a list of 2 to 4 numbers";
// equal bounds name one count.
void ExpectList(const JsonValue& value, std::size_t minCount, std::size_t count, FieldReadContext& context) {
    const std::string what = minCount == count ? "a list of " + std::to_string(count) + " numbers"
                                               : "a list of " + std::to_string(minCount) + " to " +
                                                     std::to_string(count) + " numbers";
    if (!value.IsArray()) context.FailType(value, what);
    if (value.size() < minCount || value.size() > count)
        context.Fail("expected " + what + ", found " + std::to_string(value.size()));
}

// Key times must not go back: a key out of place is a typing error more often than not.
template <class Key>
void CheckOrder(const std::vector<Key>& keys, FieldReadContext& context) {
    // Equal times pass: 0, 1, 1 is accepted, while 0, 1, 0.5 fails at index 2, the later key of
    // the pair.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) {
            auto scope = context.Enter(i);
            context.Fail("keys must be in time order");
        }
}

}  // namespace

double ReadNumber(const JsonValue& value, FieldReadContext& context) {
    if (value.IsNumber()) return value.AsDouble();
    if (value.IsString()) {
        const std::string& text = value.AsString();
        if (text == "Infinity") return INFINITY;
        if (text == "-Infinity") return -INFINITY;
        if (text == "NaN") return NAN;
    }
    // Any other text ends here too, such as "infinity" in lower case. FailType throws, which is
    // why nothing is returned.
    context.FailType(value, "a number");
}

float ReadFloat(const JsonValue& value, FieldReadContext& context) {
    const double number = ReadNumber(value, context);
    // The limit is for finite numbers only: 1e39 is refused because no float can hold it, but a
    // written "Infinity" or "NaN" passes through.
    if (std::isfinite(number) && std::fabs(number) >= kFloatOverflow)
        context.Fail("the number is too large for a 32-bit float");
    return static_cast<float>(number);
}

std::int64_t ReadInteger(const JsonValue& value, std::int64_t min, std::int64_t max,
                         FieldReadContext& context) {
    if (!value.IsNumber()) context.FailType(value, "a whole number");
    const auto outside = [&] {
        context.Fail("the number is outside " + std::to_string(min) + " to " + std::to_string(max));
    };
    std::int64_t number = 0;
    if (value.IsInteger()) {
        number = value.AsInt64();
    } else {
        const double d = value.AsDouble();
        // 3.0 is accepted as 3 and 3.5 is refused. A NaN differs from itself, so it is refused
        // here as well.
        if (std::trunc(d) != d) context.Fail("expected a whole number");
        // 2^63 itself does not fit; every whole double below it does.
        if (!(d >= -0x1p63 && d < 0x1p63)) outside();
        number = static_cast<std::int64_t>(d);
    }
    // These are the bounds of the field's own type: 300 for an unsigned 8-bit field (0 to 255)
    // fails instead of wrapping to 44.
    if (number < min || number > max) outside();
    return number;
}

void ReadFloats(const JsonValue& value, float* out, std::size_t minCount, std::size_t count,
                FieldReadContext& context) {
    // Checked before the first write, so `out` needs room for `count` floats at most. A bad
    // element throws after the earlier ones are written.
    ExpectList(value, minCount, count, context);
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Enter(i);
        out[i] = ReadFloat(value[i], context);
    }
}

Color ReadColor(const JsonValue& value, FieldReadContext& context) {
    Color color;
    if (value.IsString()) {
        if (!Color::TryParseHtml(value.AsString(), color))
            context.Fail("'" + value.AsString() + "' is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a name)");
        return color;
    }
    if (!value.IsArray()) context.FailType(value, "a colour (\"#RRGGBB\" or [r, g, b, a])");
    // Alpha starts at 1 and a list of three leaves it so: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    ReadFloats(value, channels, 3, 4, context);
    return {channels[0], channels[1], channels[2], channels[3]};
}

FloatCurve ReadCurve(const JsonValue& value, FieldReadContext& context) {
    if (!value.IsArray()) context.FailType(value, "a list of keys [time, value, inTangent, outTangent]");
    std::vector<FloatCurve::Key> keys(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Enter(i);
        float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const JsonValue key = value[i];
        ExpectList(key, 2, 4, context);
        // ExpectList lets 2 to 4 numbers through, so a key with just one tangent has to be refused
        // separately.
        if (key.size() == 3) context.Fail("a key has 2 numbers (time, value) or 4 (with both tangents)");
        ReadFloats(key, numbers, 2, 4, context);
        keys[i] = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    CheckOrder(keys, context);
    return FloatCurve(std::move(keys));
}

ColorGradient ReadGradient(const JsonValue& value, FieldReadContext& context) {
    if (!value.IsObject()) context.FailType(value, "an object with \"colors\" and \"alphas\"");
    std::vector<ColorGradient::ColorKey> colorKeys;
    std::vector<ColorGradient::AlphaKey> alphaKeys;
    value.ForEachMember([&](const std::string& name, JsonValue keys) {
        // Refused before the name is entered, so the error is placed at the gradient itself.
        if (name != "colors" && name != "alphas") context.Fail("a gradient has no member \"" + name + "\"");
        auto scope = context.Enter(name);
        if (!keys.IsArray()) context.FailType(keys, "a list of [time, value] keys");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto keyScope = context.Enter(i);
            const JsonValue key = keys[i];
            if (!key.IsArray() || key.size() != 2) context.FailType(key, "a key [time, value]");
            float time;
            {
                // This scope ends before the next one opens, so a bad value in the third colour
                // key is placed at colors[2][1] and not at colors[2][0][1].
                auto timeScope = context.Enter(std::size_t{0});
                time = ReadFloat(key[0], context);
            }
            auto valueScope = context.Enter(std::size_t{1});
            if (name == "colors")
                colorKeys.push_back({time, ReadColor(key[1], context)});
            else
                alphaKeys.push_back({time, ReadFloat(key[1], context)});
        }
        if (name == "colors")
            CheckOrder(colorKeys, context);
        else
            CheckOrder(alphaKeys, context);
    });
    return ColorGradient(std::move(colorKeys), std::move(alphaKeys));
}

}  // namespace engine::detail
