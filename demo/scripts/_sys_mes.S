; tova demo: the panel's questions in the game's own words, one key and text per line.
CONFIRM_EXIT,デモを終了しますか？
CONFIRM_TITLE,最初の画面へ戻りますか？
