*BAD,four fields
0,0,0,0
45,0,0,0,1
*BIG,huge
0,1e300,0,0,1
0,nan,0,0,1
*,empty name
,,,0,,0,0,0,1,,,-1
*
