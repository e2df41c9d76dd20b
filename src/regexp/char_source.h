// The text a regular expression searches, offered one character at a time.
#pragma once

class CharSource {
public:
    // The character at position, or 0 for any position outside the text.
    virtual char GetAt(int position) const = 0;
    virtual ~CharSource() = default;
};

// A CharSource over length bytes at text, which it does not own. A null text is an empty one.
class TextCharSource final : public CharSource {
public:
    TextCharSource(const char* text, int length) : text_(text), length_(text ? length : 0) {}

    char GetAt(int position) const override {
        // One unsigned comparison rules out negative positions too.
        return static_cast<unsigned>(position) < static_cast<unsigned>(length_) ? text_[position]
                                                                                : '\0';
    }

    const char* Text() const { return text_; }
    int Length() const { return length_; }

private:
    const char* text_;
    int length_;
};
