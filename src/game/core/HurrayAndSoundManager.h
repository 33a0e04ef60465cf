#pragma once

#include <cstdint>

// A level's combo: the words found in a row without a wrong one. It picks the feedback of a found word
// (the valid-word sound, and from the second word in a row a hurray banner of the play screen, stronger
// with each word, with the amazing sound from the fourth banner on) and of a wrong one (its sound and
// the wheel's shake). Every level makes its own, so the combo starts at 0 and is never saved.
class HurrayAndSoundManager {
public:
    // Banners below this index play the valid-word sound; from it on, the amazing sound.
    static constexpr int32_t kFirstAmazingBanner = 3;

    int32_t Combo = 0;

    // One more word in a row; the new combo.
    int32_t ProceedCorrectAnswer() { return ++Combo; }
    // The combo breaks: the repeated-word or wrong-word sound and the running level's wheel shake.
    void ProceedIncorrect(bool repeated);
    // The feedback of a found word at combo c: the valid-word sound below 2; otherwise banner c - 2
    // (the last one for longer runs) with the valid-word or the amazing sound.
    static void ProceedCorrectAnswerAnimate(int32_t combo);
};
