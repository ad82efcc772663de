unit ledger;

{$mode objfpc}{$H+}

interface

uses
	SysUtils, zvl_base, zvl_main, zvl_form, zvl_listbox;

type
	TLedgerForm = class(TzvlForm)
	private
		{@LMX_HEAD_BEGIN: LedgerForm}
		lstEntries: TzvlListBox;
		{@LMX_HEAD_END: LedgerForm}
	public
		procedure AfterCreate; override;
	end;

{@LMX_NEWFORM_DECL}

var
	LedgerCount: Integer = 0;

implementation

{@LMX_NEWFORM_IMPL}


procedure TLedgerForm.AfterCreate;
begin
	{%region 'Auto-generated GUI code' -fold}
	{@LMX_BODY_BEGIN: LedgerForm}
	Name := 'LedgerForm';
	SetPosition(40, 40, 500, 400);
	WindowTitle := 'Ledger';
	IconName := '';
	BackGroundColor := $80000001;

	lstEntries := TzvlListBox.Create(self);
	with lstEntries do
	begin
		Name := 'lstEntries';
		SetPosition(8, 8, 484, 384);
		Anchors := [anLeft,anRight,anTop,anBottom];
	end;

	{@LMX_BODY_END: LedgerForm}
	{%endregion}
	Inc(LedgerCount);
end;

initialization
	LedgerCount := 0;

finalization
	if LedgerCount > 0 then
		WriteLn('ledger forms made: ', LedgerCount);

end.
