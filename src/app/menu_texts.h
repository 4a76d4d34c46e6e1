// The window menu's item texts, in Shift-JIS as the engine keeps every text.
#pragma once

namespace tova::menu_text {

inline constexpr const char* kExit = "\x8F\x49\x97\xB9";                                    // 終了
inline constexpr const char* kSave = "\x83\x5A\x81\x5B\x83\x75";                            // セーブ
inline constexpr const char* kLoad = "\x83\x8D\x81\x5B\x83\x68";                            // ロード
inline constexpr const char* kSettings = "\x90\xDD\x92\xE8";                                // 設定
inline constexpr const char* kBackToTitle = "\x83\x5E\x83\x43\x83\x67\x83\x8B\x82\xD6\x96\xDF\x82\xE9";  // タイトルへ戻る
inline constexpr const char* kExitGame = "\x83\x51\x81\x5B\x83\x80\x8F\x49\x97\xB9";        // ゲーム終了
inline constexpr const char* kEndRecollection = "\x89\xF1\x91\x7A\x8F\x49\x97\xB9";         // 回想終了
inline constexpr const char* kStandardSize = "\x95\x57\x8F\x80\x83\x54\x83\x43\x83\x59";    // 標準サイズ
inline constexpr const char* kMaximise = "\x8D\xC5\x91\xE5\x89\xBB";                        // 最大化
// The one item of the maximised state: its visible way back to the window.
inline constexpr const char* kBackToWindow = "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xC9\x96\xDF\x82\xB7";  // ウィンドウに戻す

}  // namespace tova::menu_text
