unit report;

{ Edited by hand: a marker typed without the blank after its colon, an end
  marker moved to the start of its line, a form whose body block was renamed,
  a body marker whose end was deleted, the new-form marker pasted twice, and
  a marker cut off at the very end of the file. }

{$mode objfpc}{$H+}

interface

uses
  zvl_base, zvl_main, zvl_form, zvl_label, zvl_panel;

type
  TReportForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN:ReportForm}
    pnlTop: TzvlPanel;
{@LMX_HEAD_END: ReportForm}
  public
    procedure AfterCreate; override;
  end;

  THelperForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: HelperForm}
    lblInfo: TzvlLabel;
    {@LMX_HEAD_END: HelperForm}
  public
    procedure AfterCreate; override;
  end;

{@LMX_NEWFORM_DECL}
{@LMX_NEWFORM_DECL}

implementation

{@LMX_NEWFORM_IMPL}

procedure THelperForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: OldHelper}
  lblInfo := TzvlLabel.Create(self);
end;

procedure TReportForm.AfterCreate;
begin
	{@LMX_BODY_BEGIN: ReportForm}
	Name := 'ReportForm';
	SetPosition(0, 0, 600, 400);
	WindowTitle := 'Report';
	IconName := '';
	BackGroundColor := $80000001;

	pnlTop := TzvlPanel.Create(self);
	with pnlTop do
	begin
		Name := 'pnlTop';
		SetPosition(0, 0, 600, 40);
		Anchors := [anLeft,anRight,anTop];
	end;

	{@LMX_BODY_END: ReportForm}
end;

end.
// the next form goes here {@LMX_BODY_BEGIN: Next