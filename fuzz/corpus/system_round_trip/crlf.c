//=========================================================================================
//	Brindlefax System File
//=========================================================================================
COLOR_MODE		24			// colour
SCREEN_MODE		TRUE		//
USER_LEVEL		PUBLIC		//
CLASSIC_MODE	FALSE		//
CONVERTER		ZEMB_TZ		//
FULL_CHAR_SIZE	256			//
FULL_CELL_SIZE	1016			//
FULL_PAL_SIZE	11			//
FULL_CHAR_FILE	/game dir/field.sch
PART_CHAR_FILE	NULL
FULL_CELL_FILE	/game/field.cel
PART_CELL_FILE	NULL
MAP_FILE		NULL
SXY_FILE		/game/town.evt
.end	// end
