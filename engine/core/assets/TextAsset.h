#pragma once
#include <string>

namespace engine {

// A text file among the built-in resources (".txt"): planet data, height maps and the like.
class TextAsset {
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
