// The entries of the form state store (no arguments; an error that escapes
// ends the call quietly) and of the dimension-style grid's block sizes.
#include "exports/entry.h"
#include "persist/dim_style_counts.h"
#include "persist/form_data.h"

using kb::exports::noArguments;
namespace persist = kb::persist;

// Every entry here is built from noArguments, so none of the host's arguments is read and each
// persist procedure works only from its own state. The save and load procedures come in the same
// order of sections, from project information to dimension settings, with DataSaveAll and
// DataLoadAll first. SetDimStyCounts, which lives outside the persist namespace, closes the list.
KB_PROC(DataSaveAll, noArguments<persist::DataSaveAll>)
KB_PROC(DataLoadAll, noArguments<persist::DataLoadAll>)
KB_PROC(DataSaveProInf, noArguments<persist::DataSaveProInf>)
KB_PROC(DataSaveDesCod, noArguments<persist::DataSaveDesCod>)
KB_PROC(DataSaveAxe, noArguments<persist::DataSaveAxe>)
KB_PROC(DataSaveEffLen, noArguments<persist::DataSaveEffLen>)
KB_PROC(DataSaveDesOpt, noArguments<persist::DataSaveDesOpt>)
KB_PROC(DataSaveDimInp, noArguments<persist::DataSaveDimInp>)
KB_PROC(DataSaveMat, noArguments<persist::DataSaveMat>)
KB_PROC(DataSaveLaySet, noArguments<persist::DataSaveLaySet>)
KB_PROC(DataSaveTexSet, noArguments<persist::DataSaveTexSet>)
KB_PROC(DataSaveDimSet, noArguments<persist::DataSaveDimSet>)
KB_PROC(DataLoadProInf, noArguments<persist::DataLoadProInf>)
KB_PROC(DataLoadDesCod, noArguments<persist::DataLoadDesCod>)
KB_PROC(DataLoadAxe, noArguments<persist::DataLoadAxe>)
KB_PROC(DataLoadEffLen, noArguments<persist::DataLoadEffLen>)
KB_PROC(DataLoadDesOpt, noArguments<persist::DataLoadDesOpt>)
KB_PROC(DataLoadDimInp, noArguments<persist::DataLoadDimInp>)
KB_PROC(DataLoadMat, noArguments<persist::DataLoadMat>)
KB_PROC(DataLoadLaySet, noArguments<persist::DataLoadLaySet>)
KB_PROC(DataLoadTexSet, noArguments<persist::DataLoadTexSet>)
KB_PROC(DataLoadDimSet, noArguments<persist::DataLoadDimSet>)
KB_PROC(SetDimStyCounts, noArguments<kb::SetDimStyCounts>)
