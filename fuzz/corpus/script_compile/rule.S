#RULE_ETC
A,B,C ;; note
#RULE_DIC
word

next
