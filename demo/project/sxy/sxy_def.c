//=========================================================================================
//	Demo town: the fields of the four event kinds
//
//	section	name	type	default	special	options
//	Tabs separate the columns. A line without a section continues the one above.
//	The event window shows a name (at most 16 characters) right before its value,
//	so each ends in a separator; the part before the colon is the exports' comment.
//	Types: NUMBER10, NUMBER16, A_MOJI (text), B_MOJI (upper case), S_MOJI (lower
//	case), SELECT (one of the texts of its option list), DUMMY (never exported).
//	Defaults: a digit, NULL or NODATA (empty). Specials: CHAR (the object image),
//	HEIGHT (related to the map heights), FALSE (none).
//=========================================================================================
OBJ	ObjID: 	B_MOJI	NULL	FALSE	FALSE
	Move: 	SELECT	0	FALSE	obj_move.txt
	Dir: 	SELECT	0	FALSE	obj_dir.txt
	Height: 	NUMBER16	2	HEIGHT	FALSE
	Look: 	SELECT	0	CHAR	obj_look.txt
	RangeX: 	NUMBER10	0	FALSE	FALSE
	RangeY: 	NUMBER10	0	FALSE	FALSE
	Flag: 	A_MOJI	0	FALSE	FALSE
	Param: 	NUMBER10	0	FALSE	FALSE
	Label: 	S_MOJI	NULL	FALSE	FALSE
	Talk: 	NUMBER10	0	FALSE	FALSE
	Memo: 	A_MOJI	NODATA	FALSE	FALSE
ALIAS	ObjID: 	B_MOJI	NULL	FALSE	FALSE
	Move: 	SELECT	0	FALSE	obj_move.txt
	Dir: 	SELECT	0	FALSE	obj_dir.txt
	Height: 	NUMBER16	2	HEIGHT	FALSE
	Look: 	SELECT	0	CHAR	obj_look.txt
	RangeX: 	NUMBER10	0	FALSE	FALSE
	RangeY: 	NUMBER10	0	FALSE	FALSE
	Flag: 	A_MOJI	0	FALSE	FALSE
	Param: 	NUMBER10	0	FALSE	FALSE
	Label: 	S_MOJI	NULL	FALSE	FALSE
	Spare: 	DUMMY	0	FALSE	FALSE
EXIT	Name: 	B_MOJI	NULL	FALSE	FALSE
	Door: 	B_MOJI	NULL	FALSE	FALSE
	Map: 	B_MOJI	NULL	FALSE	FALSE
	Area: 	B_MOJI	NULL	FALSE	FALSE
	Height: 	NUMBER16	2	HEIGHT	FALSE
POS	Flag: 	A_MOJI	0	FALSE	FALSE
	Label: 	S_MOJI	NULL	FALSE	FALSE
	Param: 	NUMBER10	0	FALSE	FALSE
	Height: 	NUMBER16	2	HEIGHT	FALSE
BG	Kind: 	SELECT	0	FALSE	bg_kind.txt
	Label: 	S_MOJI	NULL	FALSE	FALSE
	Height: 	NUMBER16	2	HEIGHT	FALSE
	Spare: 	DUMMY	0	FALSE	FALSE
.end
