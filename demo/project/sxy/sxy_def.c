//=========================================================================================
//	Demo town: the fields of the four event kinds
//
//	section	name	type	default	special	options
//	Tabs separate the columns. A line without a section continues the one above.
//	Types: NUMBER10, NUMBER16, A_MOJI (text), B_MOJI (upper case), S_MOJI (lower
//	case), SELECT (one of the texts of its option list), DUMMY (never exported).
//	Defaults: a digit, NULL or NODATA (empty). Specials: CHAR (the object image),
//	HEIGHT (related to the map heights), FALSE (none).
//=========================================================================================
OBJ	ObjID:Object ID	B_MOJI	NULL	FALSE	FALSE
	Move:Move code	SELECT	0	FALSE	obj_move.txt
	Dir:Facing	SELECT	0	FALSE	obj_dir.txt
	Height:Height	NUMBER16	2	HEIGHT	FALSE
	Look:Image	SELECT	0	CHAR	obj_look.txt
	RangeX:Walk X	NUMBER10	0	FALSE	FALSE
	RangeY:Walk Y	NUMBER10	0	FALSE	FALSE
	Flag:Event flag	A_MOJI	0	FALSE	FALSE
	Param:Parameter	NUMBER10	0	FALSE	FALSE
	Label:Script	S_MOJI	NULL	FALSE	FALSE
	Talk:Talk kind	NUMBER10	0	FALSE	FALSE
	Memo:Editor memo	A_MOJI	NODATA	FALSE	FALSE
ALIAS	ObjID:Object ID	B_MOJI	NULL	FALSE	FALSE
	Move:Move code	SELECT	0	FALSE	obj_move.txt
	Dir:Facing	SELECT	0	FALSE	obj_dir.txt
	Height:Height	NUMBER16	2	HEIGHT	FALSE
	Look:Image	SELECT	0	CHAR	obj_look.txt
	RangeX:Walk X	NUMBER10	0	FALSE	FALSE
	RangeY:Walk Y	NUMBER10	0	FALSE	FALSE
	Flag:Event flag	A_MOJI	0	FALSE	FALSE
	Param:Parameter	NUMBER10	0	FALSE	FALSE
	Label:Script	S_MOJI	NULL	FALSE	FALSE
	Spare:Unused	DUMMY	0	FALSE	FALSE
EXIT	Name:Exit name	B_MOJI	NULL	FALSE	FALSE
	Door:Door	B_MOJI	NULL	FALSE	FALSE
	Map:Map	B_MOJI	NULL	FALSE	FALSE
	Area:Area	B_MOJI	NULL	FALSE	FALSE
	Height:Height	NUMBER16	2	HEIGHT	FALSE
POS	Flag:Event flag	A_MOJI	0	FALSE	FALSE
	Label:Script	S_MOJI	NULL	FALSE	FALSE
	Param:Parameter	NUMBER10	0	FALSE	FALSE
	Height:Height	NUMBER16	2	HEIGHT	FALSE
BG	Kind:Event kind	SELECT	0	FALSE	bg_kind.txt
	Label:Script	S_MOJI	NULL	FALSE	FALSE
	Height:Height	NUMBER16	2	HEIGHT	FALSE
	Spare:Unused	DUMMY	0	FALSE	FALSE
.end
