;; comment
*DASHDOT, Dash dot
0, 0,0, 0,.25, .5,-.25,0,-.25
90, 0,0, 0,1
