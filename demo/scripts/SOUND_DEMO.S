;; tova demo: sound. Music and a change of piece, voiced lines, effects, a loop effect faded in,
;; cross-faded and faded out, overlapping play-once effects, and everything fading away at the
;; end. A file named SOUND_DEMO (any extension) dropped on the window starts it.
;; V12 marks the steps for the end-to-end run.
!S1=1
!V12=0
@BG BG_MEADOW,0
@SPR #A_1,#B_1G
@MUSIC 1
!V12=1
音楽が流れはじめた。公園の午後、のんびりした曲だ。
!V12=2
>$0
@FACE FACE_A1,4
@CV V_A001
「こんにちは！　今日はいろんな音を聞かせてあげるね」
@UNTIL CV
!V12=3
@FACE
@SE SE_CHIME
どこかで鈴の音が鳴った。
!V12=4
@LPSEFI LP_RAIN,2000,2
空が暗くなって、雨が降りはじめた。
!V12=5
>$1
@FACE FACE_B3,4
@CV V_B001
「雨か……。傘を持ってくればよかったな」
@UNTIL CV
!V12=6
@FACE
@LPSEXF LP_WIND,1500
雨がやんで、かわりに風が吹いてきた。
!V12=7
@MULTI SE_KNOCK
@MULTI SE_CHIME
@MULTI SE_KNOCK
戸を叩く音と鈴の音が重なって聞こえる。
!V12=8
@MUSIC 2
>$0
@FACE FACE_A3,4
@CV V_A002
「曲が変わったね。少しさびしい感じ」
@UNTIL CV
;; A longer voiced talk, so the backlog has voices to replay. The last line speaks twice: its
;; second voice is named by a tag in the text, and the log shows an icon for each.
>$1
@FACE FACE_B1,4
@CV V_B002
「でも、ぼくはこっちの曲も好きだな」
@UNTIL CV
>$0
@FACE FACE_A1,4
@CV V_A003
「じゃあ、帰り道にもう一度聞こうよ」
@UNTIL CV
>$1
@FACE FACE_B3,4
@CV V_B003
「うん。[cv V_B004]約束だよ」
@UNTIL CV
!V12=9
@FACE
@LPSEFO 1000,0
@MUSIC -30
風がおさまって、音楽も静かに消えていった。
@SEOFF 0
!V12=10
@SLEEP 2500
!V12=11
……あたりはすっかり静かになった。
!V12=99
@JMP MOVIE_DEMO
