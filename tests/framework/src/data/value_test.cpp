/*
 * Checks Value, which holds one of a 32-bit integer, a double, a narrow string or a UTF-16 string,
 * together with a type code. A Value keeps its own copy of string payloads. Null string pointers
 * are allowed and stay null. Two values are equal only when both type and payload match. Reading a
 * payload of the wrong type asserts.
 */
#include "data/value.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::data {
namespace {

TEST(ValueTest, TypeCodes) {
    EXPECT_EQ(Value(std::int32_t{5}).getType(), Value::Type::integer);
    EXPECT_EQ(Value(2.5).getType(), Value::Type::real);
    EXPECT_EQ(Value("text").getType(), Value::Type::string);
    EXPECT_EQ(Value(u"text").getType(), Value::Type::wideString);
    // The numeric code of wideString is pinned at 3, so the order of the enum must not change.
    EXPECT_EQ(static_cast<int>(Value(u"").getType()), 3);
}

TEST(ValueTest, CopiesOwnTheirStrings) {
    std::string narrow = "abc";
    std::u16string wide = u"abc";
    const Value narrowValue(narrow.c_str());
    const Value wideValue(wide.c_str());
    // The sources change after the Values were built, so their "abc" shows the constructor copied
    // the text.
    narrow[0] = 'x';
    wide[0] = u'x';
    const Value narrowCopy = narrowValue;
    const Value wideCopy = wideValue;
    EXPECT_STREQ(narrowCopy.getString(), "abc");
    // Different pointers show that copying a Value also copies its string buffer.
    EXPECT_NE(narrowCopy.getString(), narrowValue.getString());
    EXPECT_EQ(std::u16string(wideCopy.getWideString()), u"abc");
    EXPECT_NE(wideCopy.getWideString(), wideValue.getWideString());
    // An empty wide string still has its terminating zero.
    EXPECT_EQ(Value(u"").getWideString()[0], u'\0');
}

TEST(ValueTest, NullStringsAreAllowed) {
    const Value nullText(static_cast<const char*>(nullptr));
    const Value copy = nullText;
    EXPECT_EQ(copy.getString(), nullptr);
    EXPECT_EQ(copy, nullText);
    // A null string is equal to another null string but not to an empty one.
    EXPECT_FALSE(copy == Value(""));
    EXPECT_EQ(Value(static_cast<const char16_t*>(nullptr)).getWideString(), nullptr);
}

TEST(ValueTest, EqualityNeedsTheSameTypeAndPayload) {
    // Same number, different type: integer 1 and real 1.0 are unequal.
    EXPECT_FALSE(Value(std::int32_t{1}) == Value(1.0));
    EXPECT_EQ(Value(std::int32_t{-7}), Value(std::int32_t{-7}));
    EXPECT_FALSE(Value(std::int32_t{7}) == Value(std::int32_t{8}));
    EXPECT_EQ(Value(0.25), Value(0.25));
    EXPECT_EQ(Value("abc"), Value("abc"));
    EXPECT_FALSE(Value("abc") == Value("abd"));
    EXPECT_FALSE(Value("abc") == Value(u"abc"));
    EXPECT_EQ(Value(u"été"), Value(u"été"));
    // A prefix is not equal: the lengths must match as well as the characters.
    EXPECT_FALSE(Value(u"ab") == Value(u"abc"));
}

TEST(ValueDeathTest, ReadingAnotherTypeFails) {
    EXPECT_DEATH(Value(1.5).getInteger(), "Assertion failed: getType\\(\\) == Type::integer");
}

}  // namespace
}  // namespace vantrel::data
