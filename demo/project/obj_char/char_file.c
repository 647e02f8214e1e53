//=========================================================================================
//	Demo town: the field object images, in the order of sxy/obj_look.txt
//	(two frames side by side, colour 0 is see-through)
//=========================================================================================
girl.bmp	// the girl by the fountain
mayor.bmp	// the mayor
cat.bmp		// the market cat
.end
