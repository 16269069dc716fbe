*ANSI31, ANSI Iron, Brick, Stone masonry
45, 0,0, 0,.125
