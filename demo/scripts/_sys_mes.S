; tova demo: the panel's questions in the game's own words, one key and text per line.
CONFIRM_EXIT,デモを終了しますか？
CONFIRM_TITLE,タイトル画面へ戻りますか？
; The names of the configuration screen's items ("CONFIG_" and the item's number in
; config.txt) and of the extras screen's buttons ("VIEW_" and the button), for a reader that says
; aloud what the pointer or the focus is on. They are the words drawn on the screens.
CONFIG_0,画面：ウィンドウ
CONFIG_1,画面：全画面
CONFIG_2,画面：最大化
CONFIG_11,スキップ：既読のみ
CONFIG_13,スキップ：すべて
CONFIG_14,右クリック：メニュー
CONFIG_15,右クリック：窓を消す
CONFIG_16,右クリック：スキップ
CONFIG_19,音楽を消す
CONFIG_20,音声を消す
CONFIG_21,効果音を消す
CONFIG_22,環境音を消す
CONFIG_23,全体の音量
CONFIG_24,音楽の音量
CONFIG_25,音声の音量
CONFIG_26,効果音の音量
CONFIG_27,環境音の音量
CONFIG_29,ウィンドウの濃さ
CONFIG_30,文字のフォント
CONFIG_64,ＯＫ
CONFIG_65,キャンセル
CONFIG_66,初期設定に戻す
CONFIG_67,タイトルへ戻る
CONFIG_71,オートの速さ
CONFIG_73,既読の文：同じ色
CONFIG_74,既読の文：色を変える
CONFIG_81,文字の速さ
VIEW_M1,ＣＧギャラリー
VIEW_M2,シーン回想
VIEW_M3,音楽鑑賞
VIEW_EXIT,もどる
