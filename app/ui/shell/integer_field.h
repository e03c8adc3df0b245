#pragma once
// The check of a numeric edit of the settings dialogs when they are confirmed: the text
// must be a whole decimal integer (blanks around it and a sign allowed) within a range;
// otherwise the dialog shows the message and stays open.
#include <optional>
#include <string>

namespace ui {

struct IntegerFieldResult {
    std::optional<int> value;  // set when the text passed
    std::string message;       // the refusal otherwise
};

// "请输入一个整数。" for a text that is no integer (also one beyond int), "请输入一个介于 MIN
// 和 MAX 之间的整数。" for one outside the range.
IntegerFieldResult ReadIntegerField(const std::string& text, int minimum, int maximum);

}  // namespace ui
