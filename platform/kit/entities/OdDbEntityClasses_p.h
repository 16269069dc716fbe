// Registration of the entity classes with the database module (parents before children).
#pragma once

void odDbEntityClassesInit();
void odDbEntityClassesUninit();
