#pragma once

namespace Engine::Icons {

// Symbols of the icon face (its private-use code points), as UTF-8 to put in a label's text. A
// display or body label shows them too, drawn from the icon face.
inline constexpr const char* Play = "\uF40A";
inline constexpr const char* Home = "\uF2DC";
inline constexpr const char* Cart = "\uF110";
inline constexpr const char* SoundOn = "\uF57E";
inline constexpr const char* SoundOff = "\uF581";
inline constexpr const char* Close = "\uF156";
inline constexpr const char* Coin = "\uF178";
inline constexpr const char* Lock = "\uF33E";
inline constexpr const char* Check = "\uF12C";
inline constexpr const char* Trophy = "\uF538";
inline constexpr const char* Video = "\uF567";
// A pointing hand, its finger up: the tutorial's tapping hand.
inline constexpr const char* Hand = "\uF1B7";
inline constexpr const char* CheckboxOff = "\uF131";
inline constexpr const char* CheckboxOn = "\uF132";
// Three dots joined: sending a run to someone.
inline constexpr const char* Share = "\uF497";

// Every symbol above: the atlas draws these from the icon face, and loading checks it has them.
inline constexpr const char* All[] = {Play, Home, Cart, SoundOn, SoundOff, Close, Coin, Lock, Check, Trophy, Video,
                                      Hand, CheckboxOff, CheckboxOn, Share};

}  // namespace Engine::Icons
