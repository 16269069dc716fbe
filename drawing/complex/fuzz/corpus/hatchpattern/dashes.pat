;; comment

*DASH,Dashed
0, 0,0, .125,.125, .125,-.0625
*DOTS,dots
0,0,0,0,.25,0,-.25
*NOCOMMA
0,0,0,0,1
